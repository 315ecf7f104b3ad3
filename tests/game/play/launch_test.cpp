// The gas press against the needle: the zone from the z of the needle's world rotation, the
// fifteen centred pushes and the twelve off-centre impulses, the flames, and the stuck timer.
#include "engine/anim/Animator.h"
#include "engine/core/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Text.h"
#include "tests/game/play/PlaySceneFixture.h"

#include <gmock/gmock.h>

namespace nj {
namespace {

using testing::FloatNear;
enum class Launch { Centred, OffCentre, Ignored };
using Outcome = GameManager::Outcome;

class LaunchTest : public test::PlaySceneFixture {
protected:
    RigidBody& body(int i = 0) { return *truck(i).getComponent<RigidBody>(); }
    void press(Key key) {
        Input::pushKeyDown(key);
        step();
        Input::pushKeyUp(key);
    }
    /// Presses `key` in the frame `seconds` into the swing (or the pause) begun by the last press.
    void after(double seconds, Key key) {
        simulate(seconds - frameSeconds);
        press(key);
    }
    std::string textOf(const std::string& path) { return find(path).getComponent<Text>()->text; }
    void setText(const std::string& path, const std::string& text) { find(path).getComponent<Text>()->text = text; }
    bool flames(int i = 0) {
        return truck(i).findChild("boosteffect1")->activeSelf() && truck(i).findChild("boosteffect2")->activeSelf();
    }
};

TEST_F(LaunchTest, NeedleZoneDecidesTheLaunch) {
    // clang-format off
    struct ZoneCase { float z; Launch expected; };
    const ZoneCase cases[] = {
        //  needle z    launch
        {   0.0f,       Launch::Centred   },   // at rest
        {   0.25f,      Launch::Centred   },   // the limit belongs to the centre
        {  -0.25f,      Launch::Centred   },
        {   0.2501f,    Launch::OffCentre },   // just past it
        {  -0.2501f,    Launch::OffCentre },
        {   0.6999f,    Launch::OffCentre },
        {   0.7f,       Launch::Ignored   },   // outer zone: the press is not counted
        {  -0.7f,       Launch::Ignored   },
        {   0.95f,      Launch::Ignored   },
    };
    // clang-format on
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "z " << c.z);
        GameManager& gm = play();
        gm.tapToPlay();
        pressAt(c.z);
        const bool counted = c.expected != Launch::Ignored;
        EXPECT_EQ(gm.pressCounted(), counted);
        EXPECT_EQ(shown("Canvas/PlayScreen/Controls/Gas"), !counted);
        EXPECT_EQ(shown("Canvas/PlayScreen/Time"), !counted);
        EXPECT_EQ(find("Canvas/PlayScreen/Controls/Meter").getComponent<Animator>()->enabled(), !counted);
        EXPECT_EQ(gm.stuckTimerRunning(), c.expected == Launch::Centred);
        EXPECT_EQ(gm.outcome(), c.expected == Launch::OffCentre ? Outcome::LostOffCentre : Outcome::Running);
        EXPECT_EQ(flames(), counted);
    }
}

TEST_F(LaunchTest, OuterPressThenCentrePressGivesOneCentredLaunchAndOneStuckTimer) {
    GameManager& gm = play();
    gm.tapToPlay();
    pressAt(0.8f);
    simulate(0.5);
    pressAt(0.1f);
    EXPECT_TRUE(gm.stuckTimerRunning());
    simulate(8.1);
    EXPECT_EQ(outcomeLines(), std::vector<std::string>{"level outcome: PlayTest level 0 truck 0 lost (stuck)"});
}

TEST_F(LaunchTest, PushesAddTheLevelSpeedOrTheFixedImpulseAlongTheTruckForward) {
    struct PushCase {
        int level;
        float z;
        float gain;
    }; // gain: m/s along the spawn's forward (+x)
    // clang-format off
    const PushCase cases[] = {
        //  level  needle z  speed gained
        {   0,     0.0f,     15 * levelSpeed(0) * 0.02f },   // 15 pushes of speed x one 0.02 s step
        {   7,     0.1f,     15 * levelSpeed(7) * 0.02f },   // every truck alike: acceleration mode
        {   3,     0.5f,     12 * 5000 / truckMass      },   // 12 impulses of 5000 N s: 10 m/s at 6 t
    };
    // clang-format on
    for (const PushCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", z " << c.z);
        Prefs::setInt("level", c.level);
        GameManager& gm = play();
        gm.tapToPlay();
        pressAt(c.z);
        simulate(0.3);
        EXPECT_GT(body().velocity().x, 0.1f) << "the pushes have begun";
        EXPECT_LT(body().velocity().x, c.gain - 0.1f) << "and are spread over time";
        simulate(0.7);
        EXPECT_THAT(body().velocity().x, FloatNear(c.gain, 0.01f * c.gain));
        EXPECT_THAT(body().velocity().z, FloatNear(0, 1e-3f));
        EXPECT_TRUE(flames());
        simulate(1.9);
        EXPECT_FALSE(flames()) << "out 2 s after the last push";
    }
}

TEST_F(LaunchTest, CentredLaunchThatReachesNoFinishFailsAsStuckAfterEightSeconds) {
    GameManager& gm = play();
    gm.tapToPlay();
    pressAt(0.0f);
    simulate(7.9);
    EXPECT_EQ(gm.outcome(), Outcome::Running);
    simulate(0.2);
    EXPECT_EQ(gm.outcome(), Outcome::LostStuck);
    EXPECT_FALSE(shown("Canvas/PlayScreen/Time"));
    simulate(5.0);
    EXPECT_THAT(body().drag, FloatNear(3, 1e-6f));
    EXPECT_FALSE(shown("Canvas/Fail"));
    simulate(2.0);
    EXPECT_TRUE(shown("Canvas/Fail"));
    EXPECT_FALSE(shown("Canvas/PlayScreen/Controls"));
    EXPECT_EQ(Prefs::getInt("totalCoins"), 0);
    EXPECT_FALSE(Prefs::hasKey("level")) << "a loss stores nothing";
}

TEST_F(LaunchTest, OffCentreLaunchLosesAtOnceAndShowsTheFailPanelSevenSecondsLater) {
    GameManager& gm = play();
    gm.tapToPlay();
    pressAt(-0.4f);
    EXPECT_EQ(outcomeLines(), std::vector<std::string>{"level outcome: PlayTest level 0 truck 0 lost (off-centre)"});
    simulate(6.9);
    EXPECT_FALSE(shown("Canvas/Fail"));
    simulate(0.2);
    EXPECT_TRUE(shown("Canvas/Fail"));
    EXPECT_FALSE(gm.stuckTimerRunning()) << "no stuck timer after an off-centre launch";
}

// The swinging needle itself, with the keys a player presses. The meter's clip starts at +100
// degrees and turns at 200 degrees a second, so it is centred from 0.355 s to 0.645 s of its
// swing, upright at 0.5 s.
TEST_F(LaunchTest, OnlyTimingPassesNeitherATapNorAResumeNorAnOffsetAimsForThePlayer) {
    constexpr double none = -1;
    // clang-format off
    struct SwingCase { int storedOffsetMs; double pauseAt; double pressAfter; Launch expected; };
    const SwingCase cases[] = {
        //  offset  pause at  press after  launch
        {   0,      none,     1 / 60.0,    Launch::Ignored   },   // a double tap: the needle is still at its end
        {   0,      none,     0.2,         Launch::OffCentre },   // on its way, short of the centre
        {   0,      none,     0.5,         Launch::Centred   },   // upright
        {   0,      0.5,      2 / 60.0,    Launch::Ignored   },   // paused in the centre: the swing starts again
        {   0,      0.5,      0.15,        Launch::OffCentre },
        {   0,      0.5,      0.5,         Launch::Centred   },   // a full quarter after the resume
        {   0,      none,     0.7,         Launch::OffCentre },   // just past the centre
        {   100,    none,     0.7,         Launch::Centred   },   // judged where the needle was 0.1 s before
        {   100,    none,     0.4,         Launch::OffCentre },   // so an early press is earlier still
        {   250,    none,     0.85,        Launch::Centred   },
        {   9999,   none,     0.85,        Launch::Centred   },   // a stored offset past 250 ms is taken as 250
        {  -40,     none,     0.7,         Launch::OffCentre },   // and one below 0 as 0
        {   250,    none,     0.1,         Launch::Ignored   },   // no looking back past the tap: the needle at rest
        {   250,    0.5,      2 / 60.0,    Launch::Ignored   },   // nor past a resume into the pause's aim
    };
    // clang-format on
    for (const SwingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.storedOffsetMs << ", pause at " << c.pauseAt
                                        << ", press after " << c.pressAfter);
        freshStore();
        Prefs::setInt("inputOffsetMs", c.storedOffsetMs);
        GameManager& gm = play();
        press(Key::Space); // the tap
        if (c.pauseAt != none) {
            after(c.pauseAt, Key::Escape);
            simulate(1.0);
            press(Key::Escape); // resumed
        }
        after(c.pressAfter, Key::Space);
        EXPECT_EQ(gm.pressCounted(), c.expected != Launch::Ignored);
        EXPECT_EQ(gm.stuckTimerRunning(), c.expected == Launch::Centred);
        EXPECT_EQ(gm.outcome(), c.expected == Launch::OffCentre ? Outcome::LostOffCentre : Outcome::Running);
    }
}

TEST_F(LaunchTest, ThePressSaysHowItWentOverTheMeterAndTheFailPanelWhyTheRunWasLost) {
    // clang-format off
    struct TellCase { double pressAfter; bool press; const char* label; const char* reason; };
    const TellCase cases[] = {
        //  press after     pressed  label over the meter   fail panel
        {   0.5,            true,    "GO +0 ms",            ""                                                       },
        {   0.55,           true,    "GO +50 ms",           ""                                                       },
        {   0.45,           true,    "GO -50 ms",           ""                                                       },
        {   0.25,           true,    "WEAK: EARLY -250 ms", "Weak launch: press GAS while the needle points at GO"   },
        {   0.8,            true,    "WEAK: LATE +300 ms",  "Weak launch: press GAS while the needle points at GO"   },
        {   0.0,            false,   "",                    "No press in time: press GAS before the count runs out"  },
    };
    // clang-format on
    for (const TellCase& c : cases) {
        SCOPED_TRACE(c.pressAfter);
        play();
        setText("Canvas/Fail/Reason", "");
        press(Key::Space); // the tap
        if (c.press) {
            after(c.pressAfter, Key::Space);
            EXPECT_TRUE(shown("Canvas/PlayScreen/Controls/LaunchLabel"));
            EXPECT_EQ(textOf("Canvas/PlayScreen/Controls/LaunchLabel"), c.label);
            simulate(2.1);
            EXPECT_FALSE(shown("Canvas/PlayScreen/Controls/LaunchLabel")) << "gone after a moment";
        } else {
            simulate(5.1);
        }
        EXPECT_EQ(textOf("Canvas/Fail/Reason"), c.reason);
    }
    // A centred run that gets stuck says so.
    GameManager& gm = play();
    gm.tapToPlay();
    pressAt(0.0f);
    simulate(8.1);
    EXPECT_EQ(textOf("Canvas/Fail/Reason"), "Stuck: the truck did not reach the finish");
}

} // namespace
} // namespace nj
