// A running level pauses while the game is away from the player (a phone's background, a window
// without the focus), and the player comes back to the pause panel; away before the tap or
// after the outcome, nothing changes.
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "tests/game/play/PlaySceneFixture.h"

namespace nj {
namespace {

class PauseWhenAwayTest : public test::PlaySceneFixture {
protected:
    ~PauseWhenAwayTest() override { Application::reset(); }
    bool paused() { return Time::timeScale() == 0 && shown("Canvas/Pause"); }
};

TEST_F(PauseWhenAwayTest, GoingAwayPausesTheRunningLevelAndHoldsItsOutcome) {
    GameManager& gm = play();
    gm.tapToPlay();
    simulate(0.5);
    Application::setInForeground(false);
    step();
    EXPECT_TRUE(paused());
    step(600); // ten seconds away: the countdown would have timed out long before
    EXPECT_EQ(gm.outcome(), GameManager::Outcome::Running);
    Application::setInForeground(true);
    step();
    EXPECT_TRUE(paused()) << "back on the pause panel, for the player to resume";
    find("Canvas/Pause/Resume").getComponent<Button>()->click();
    EXPECT_FALSE(paused());
}

TEST_F(PauseWhenAwayTest, AwayWhileAlreadyPausedOrAfterTheOutcomeChangesNothing) {
    GameManager& gm = play();
    gm.pause();
    const auto lines = logLines().size();
    Application::setInForeground(false);
    step(3);
    EXPECT_EQ(logLines().size(), lines) << "a paused level is not paused again";
    Application::setInForeground(true);
    gm.resume();
    gm.tapToPlay();
    simulate(6); // no press: the countdown times out
    ASSERT_EQ(gm.outcome(), GameManager::Outcome::TimedOut);
    simulate(1);
    Application::setInForeground(false);
    step();
    EXPECT_FALSE(paused()) << "no running level: the outcome plays out";
}

} // namespace
} // namespace nj
