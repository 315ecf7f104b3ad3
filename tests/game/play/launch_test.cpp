// The gas press against the needle: the zone from the z of the needle's world rotation, the
// fifteen centred pushes and the twelve off-centre impulses, the flames, and the stuck timer.
#include "engine/anim/Animator.h"
#include "engine/physics/RigidBody.h"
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
        gm.TaptoPlay();
        pressAt(c.z);
        const bool counted = c.expected != Launch::Ignored;
        EXPECT_EQ(gm.isGasPressed, counted);
        EXPECT_EQ(shown("Canvas/PlayScreen/Controls/Gas"), !counted);
        EXPECT_EQ(shown("Canvas/PlayScreen/Time"), !counted);
        EXPECT_EQ(find("Canvas/PlayScreen/Controls/Meter").getComponent<Animator>()->enabled(), !counted);
        EXPECT_EQ(gm.failRoutine.running(), c.expected == Launch::Centred);
        EXPECT_EQ(gm.outcome(), c.expected == Launch::OffCentre ? Outcome::LostOffCentre : Outcome::Running);
        EXPECT_EQ(flames(), counted);
    }
}

TEST_F(LaunchTest, OuterPressThenCentrePressGivesOneCentredLaunchAndOneStuckTimer) {
    GameManager& gm = play();
    gm.TaptoPlay();
    pressAt(0.8f);
    simulate(0.5);
    pressAt(0.1f);
    EXPECT_TRUE(gm.failRoutine.running());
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
        gm.TaptoPlay();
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
    gm.TaptoPlay();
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
    gm.TaptoPlay();
    pressAt(-0.4f);
    EXPECT_EQ(outcomeLines(), std::vector<std::string>{"level outcome: PlayTest level 0 truck 0 lost (off-centre)"});
    simulate(6.9);
    EXPECT_FALSE(shown("Canvas/Fail"));
    simulate(0.2);
    EXPECT_TRUE(shown("Canvas/Fail"));
    EXPECT_FALSE(gm.failRoutine.running()) << "no stuck timer after an off-centre launch";
}

} // namespace
} // namespace nj
