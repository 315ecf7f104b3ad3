// Level outcome: the finish and ramp triggers, the win sequence with its stored keys and the
// progress per theme, the first outcome holding against a later finish, the slowing zone.
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "game/play/VehicleStop.h"
#include "tests/game/play/PlaySceneFixture.h"
#include "tests/support/RefusingFileStore.h"

#include <gmock/gmock.h>

#include <climits>
#include <optional>

namespace nj {
namespace {

using testing::FloatNear;
using Outcome = GameManager::Outcome;

class OutcomeTest : public test::PlaySceneFixture {
protected:
    std::string label(const char* path) { return find(path).getComponent<Text>()->text; }
    /// Level play set up, tapped and launched from the centre.
    GameManager& launched() {
        GameManager& g = play();
        g.tapToPlay();
        pressAt(0.0f);
        return g;
    }
};

TEST_F(OutcomeTest, FinishWinsStoresAtOnceShowsThePanelAfterSevenSecondsAndCountsTheCoinsUp) {
    Prefs::setInt("totalCoins", 120);
    Prefs::setInt("level", 3);
    Prefs::setInt("finalLevel1", 3);
    GameManager& gm = launched();
    simulate(2.0);
    enterTrigger(0, "complete");
    EXPECT_FALSE(SceneManager::activeScene()->find("completeTrigger")) << "the finish fires once";
    EXPECT_EQ(gm.outcome(), Outcome::Won);
    EXPECT_FALSE(gm.stuckTimerRunning()) << "the stuck timer is stopped";
    EXPECT_EQ(outcomeLines(), std::vector<std::string>{"level outcome: PlayTest level 3 truck 0 won"});
    EXPECT_TRUE(shown("Cameras/Cam2"));
    EXPECT_FALSE(shown("Cameras/Cam0"));
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(shown("Fires/Fire" + std::to_string(i)));
    EXPECT_FALSE(shown("Canvas/PlayScreen/Controls"));
    EXPECT_EQ(label("Canvas/Win/Coins3"), "120") << "the balance before the reward";
    EXPECT_EQ(Prefs::getInt("totalCoins"), 170) << "the reward is saved before any display";
    EXPECT_EQ(Prefs::getInt("level"), 4);
    EXPECT_EQ(Prefs::getInt("finalLevel1"), 4) << "winning the highest open level opens the next";
    simulate(7.0);
    EXPECT_FALSE(shown("Canvas/Win"));
    simulate(0.2);
    EXPECT_TRUE(shown("Canvas/Win"));
    EXPECT_TRUE(shown("Cameras/Cam0"));
    EXPECT_FALSE(shown("Cameras/Cam2"));
    EXPECT_FALSE(truck(0).getComponent<VehicleController>()->engineRunning());
    simulate(0.7);
    EXPECT_THAT(truck(0).getComponent<RigidBody>()->drag, FloatNear(3, 1e-6f));
    EXPECT_EQ(truck(0).getComponent<VehicleController>()->throttleInput, 0);
    EXPECT_EQ(label("Canvas/Win/Coins3"), "120") << "the count-up begins 8 s after the finish";
    simulate(0.2);
    EXPECT_EQ(label("Canvas/PlayScreen/Coins2"), label("Canvas/Win/Coins3")) << "every label counts";
    EXPECT_NE(label("Canvas/Win/Coins3"), "120");
    simulate(1.0);
    EXPECT_EQ(label("Canvas/Win/Coins3"), "170") << "one coin a frame";
    simulate(10.0);
    EXPECT_EQ(outcomeLines().size(), 1u) << "the stuck timer never fires after the win";
}

TEST_F(OutcomeTest, AWinEarnsStarsFromThePressAndKeepsTheBest) {
    // clang-format off
    struct StarCase { float z; int earned; int best; };
    const StarCase cases[] = {
        //  needle z at the press   stars  best kept
        {   0.0f,                   3,     3 },   // upright
        {   0.2f,                   1,     3 },   // near GO's edge (z 0.25): one star, the best stays
    };
    // clang-format on
    for (const StarCase& c : cases) {
        SCOPED_TRACE(c.z);
        GameManager& g = play();
        g.tapToPlay();
        pressAt(c.z);
        enterTrigger(0, "complete");
        const auto lines = linesStarting("stars: ");
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "stars: PlayTest level 0: " + std::to_string(c.earned) + " of 3 (best " +
                                    std::to_string(c.best) + ")");
        EXPECT_EQ(Prefs::getString("stars1").substr(0, 1), std::to_string(c.best));
        Prefs::setInt("level", 0);
    }
}

TEST_F(OutcomeTest, ATapThroughTheFinishShowsThePanelAndLandsTheCoinsAtOnce) {
    Prefs::setInt("totalCoins", 120);
    GameManager& gm = launched();
    enterTrigger(0, "complete");
    simulate(1.0);
    EXPECT_FALSE(shown("Canvas/Win"));
    gm.skipToPanel();
    simulate(0.2);
    EXPECT_TRUE(shown("Canvas/Win")) << "the finish shot is cut short";
    EXPECT_EQ(label("Canvas/Win/Coins3"), "170") << "the coins land at once";
    EXPECT_EQ(Prefs::getInt("totalCoins"), 170) << "paid once";
}

TEST_F(OutcomeTest, EachOutcomeSaysWhereTheTruckEndedOnceItsRunIsOver) {
    // The fixture's truck stands sideways at z 5 of its level (nose at 5.5), the finish
    // trigger's near face at 39.5; pushes move it along x, so it ends 34 m short whatever it does.
    // clang-format off
    struct Case { const char* how; std::optional<float> z; bool finish; double quiet; double told; };
    const Case cases[] = {
        //  outcome        press at z  finish  s without the line  then with it
        {   "won",         0.0f,       true,   0.0,                0.0 },   // at once: the run ends at the finish
        {   "off-centre",  0.5f,       false,  4.9,                0.2 },   // when the loss sequence stops it
        {   "stuck",       0.0f,       false,  12.9,               0.2 },   // 8 s, then the same sequence
        {   "time-out",    {},         false,  5.9,                0.2 },   // 5 s to press, then the fail panel
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        freshStore();
        const std::size_t before = linesStarting("truck ended ").size();
        GameManager& gm = play();
        gm.tapToPlay();
        if (c.z) pressAt(*c.z);
        simulate(c.quiet);
        EXPECT_EQ(linesStarting("truck ended ").size(), before);
        if (c.finish) enterTrigger(0, "complete");
        simulate(c.told);
        EXPECT_NE(gm.outcome(), Outcome::Running);
        const auto lines = linesStarting("truck ended ");
        ASSERT_EQ(lines.size(), before + 1);
        EXPECT_EQ(lines.back(), "truck ended 34.0 m before the finish");
        simulate(10.0);
        EXPECT_EQ(linesStarting("truck ended ").size(), before + 1) << "said once";
    }
}

TEST_F(OutcomeTest, WinCarriesOnAtTheNextLevelAndAFinishedThemeAtTheNextThemesFirst) {
    // clang-format off
    struct NextCase { int theme; int won; int level; int currentTheme; int leftLevel; };
    const NextCase cases[] = {
        // theme  level won  "level"  "CurrentTheme"  the theme left keeps (-1: none left)
        {  0,     0,         1,       0,              -1 },
        {  1,     8,         9,       1,              -1 },
        {  0,     9,         0,       1,              9 },    // the theme's last of ten: on to Forest
        {  1,     9,         0,       2,              9 },    // Forest's last: on to the canyon
        {  2,     9,         0,       2,              -1 },   // the last theme's last: it replays
    };
    // clang-format on
    for (const NextCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "theme " << c.theme << ", won " << c.won);
        freshStore();
        Prefs::setInt("CurrentTheme", c.theme);
        Prefs::setInt("level", c.won);
        GameManager& gm = play(R"("currentTheme": )" + std::to_string(c.theme));
        gm.reachFinish();
        EXPECT_EQ(Prefs::getInt("level", -1), c.level);
        EXPECT_EQ(Prefs::getInt("CurrentTheme", -1), c.currentTheme);
        const std::string leftKey = "themeLevel" + std::to_string(c.theme + 1);
        EXPECT_EQ(Prefs::getInt(leftKey, -1), c.leftLevel);
    }
}

TEST_F(OutcomeTest, WinOpensTheNextLevelOfItsTheme) {
    struct ThemeCase {
        int theme, level;
        const char* key;
        int before;
        int after;
        int themeNo; // themeNo -1: not written
    };
    // clang-format off
    const ThemeCase cases[] = {
        // theme level  key            before  after  "ThemeNo"
        {  0,    3,     "finalLevel1", 3,      4,     -1 },   // the highest open level: one more opens
        {  0,    2,     "finalLevel1", 3,      3,     -1 },   // an older level: nothing opens
        {  1,    4,     "finalLevel2", 1,      5,     -1 },   // past a skipped level: the next opens all the same
        {  0,    9,     "finalLevel1", 9,      9,     1  },   // the theme's last: the next theme is marked
        {  1,    9,     "finalLevel2", 12,     12,    2  },
        {  2,    9,     "finalLevel3", 9,      10,    -1 },   // the last theme's last: past it, no mark
        {  7,    0,     "finalLevel1", 0,      0,     -1 },   // not one of our themes: nothing
    };
    // clang-format on
    for (const ThemeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "theme " << c.theme << ", level " << c.level);
        freshStore();
        Prefs::setInt(c.key, c.before);
        Prefs::setInt("level", c.level);
        // A scene cannot name a theme we lack (the load refuses it); code still can.
        GameManager& gm = play(c.theme <= 2 ? R"("currentTheme": )" + std::to_string(c.theme) : "");
        gm.settings.theme = c.theme;
        gm.reachFinish();
        EXPECT_EQ(Prefs::getInt(c.key), c.after);
        EXPECT_EQ(Prefs::getInt("ThemeNo", -1), c.themeNo);
    }
}

TEST_F(OutcomeTest, AWinStoresItsKeysInOneCommit) {
    // The file refuses one key of the win; the others must keep their values on it.
    for (const char* refused : {"totalCoins", "level", "finalLevel1"}) {
        SCOPED_TRACE(refused);
        test::RefusingFileStore file;
        Prefs::setInt("totalCoins", 120);
        Prefs::setInt("level", 3);
        Prefs::setInt("finalLevel1", 3);
        GameManager& gm = play();
        file.refuse(refused);
        {
            LogCapture quiet;
            gm.reachFinish();
        }
        EXPECT_EQ(Prefs::getInt("totalCoins"), 170) << "the game goes on from memory";
        EXPECT_EQ(file.intOnFile("totalCoins"), 120);
        EXPECT_EQ(file.intOnFile("level"), 3);
        EXPECT_EQ(file.intOnFile("finalLevel1"), 3);
        file.acceptAll();
        Prefs::setInt("restartPrefs", 1); // the next write takes the win along, whole
        EXPECT_EQ(file.intOnFile("totalCoins"), 170);
        EXPECT_EQ(file.intOnFile("level"), 4);
        EXPECT_EQ(file.intOnFile("finalLevel1"), 4);
    }
}

TEST_F(OutcomeTest, FirstOutcomeHoldsAgainstALaterFinish) {
    // clang-format off
    struct LossCase { const char* how; float z; double before; Outcome outcome; };
    const LossCase cases[] = {
        //  loss began by    needle z  s before the finish  outcome kept
        {   "off-centre",    0.5f,     3.0,                 Outcome::LostOffCentre },
        {   "stuck",         0.0f,     8.5,                 Outcome::LostStuck     },
        {   "time-out",      0.99f,    6.0,                 Outcome::TimedOut      },   // an outer press: no launch
    };
    // clang-format on
    for (const LossCase& c : cases) {
        SCOPED_TRACE(c.how);
        freshStore();
        Prefs::setInt("totalCoins", 80);
        Prefs::setInt("level", 2);
        const std::size_t linesBefore = outcomeLines().size();
        GameManager& gm = play();
        gm.tapToPlay();
        pressAt(c.z);
        simulate(c.before);
        ASSERT_EQ(gm.outcome(), c.outcome);
        enterTrigger(0, "complete");
        EXPECT_FALSE(SceneManager::activeScene()->find("completeTrigger")) << "the trigger still hides";
        EXPECT_EQ(gm.outcome(), c.outcome);
        EXPECT_FALSE(shown("Fires/Fire0"));
        EXPECT_FALSE(shown("Cameras/Cam2"));
        simulate(9.0);
        EXPECT_FALSE(shown("Canvas/Win"));
        EXPECT_TRUE(shown("Canvas/Fail"));
        EXPECT_EQ(Prefs::getInt("totalCoins"), 80) << "nothing paid";
        EXPECT_EQ(Prefs::getInt("level"), 2) << "no level stored";
        EXPECT_EQ(outcomeLines().size(), linesBefore + 1);
    }
}

TEST_F(OutcomeTest, PressAfterTheTimeOutBeganIsNotALaunch) {
    GameManager& gm = play(R"("countTimer": 1)");
    gm.tapToPlay();
    simulate(1.1);
    ASSERT_EQ(gm.outcome(), Outcome::TimedOut);
    pressAt(0.0f);
    EXPECT_FALSE(gm.pressCounted());
    EXPECT_FALSE(gm.stuckTimerRunning());
}

TEST_F(OutcomeTest, FinishWithoutLevelPlayOnlyHidesItsTrigger) {
    play();
    SceneManager::activeScene()->destroy(find("LevelPlay"));
    step();
    ASSERT_FALSE(GameManager::instance);
    enterTrigger(1, "complete");
    EXPECT_FALSE(SceneManager::activeScene()->find("completeTrigger"));
    EXPECT_FALSE(shown("Fires/Fire0"));
}

TEST_F(OutcomeTest, RampSwitchesTheJumpCameraOnEveryEntry) {
    play();
    enterTrigger(0, "ramp");
    EXPECT_TRUE(shown("Cameras/Cam1"));
    EXPECT_TRUE(shown("Cameras/Cam0")) << "the run-up camera stays on";
    // Switched off by hand so that the second entry has a visible effect; the ramp trigger, unlike
    // the finish, works more than once.
    find("Cameras/Cam1").setActive(false);
    enterTrigger(0, "ramp");
    EXPECT_TRUE(shown("Cameras/Cam1"));
    enterTrigger(0, "Untagged");
    EXPECT_FALSE(shown("Cameras/Cam2"));
}

TEST_F(OutcomeTest, SlowingZoneDragsTheFirstTruckOnceAndIgnoresOthers) {
    play();
    SceneObject& zone = SceneManager::activeScene()->createObject("SlowZone");
    auto& stop = zone.addComponent<VehicleStop>();
    SceneObject& crate = SceneManager::activeScene()->createObject("Crate");
    crate.addComponent<RigidBody>();
    stop.onTriggerEnter(crate.addComponent<BoxCollider>());
    EXPECT_FLOAT_EQ(crate.getComponent<RigidBody>()->drag, 0) << "not a truck";
    step();
    ASSERT_TRUE(SceneManager::activeScene()->find("SlowZone"));
    // A truck's collider on a child: the body and the tag are the truck's.
    SceneObject& bodyPart = truck(0).createChild("Bumper");
    auto& bumper = bodyPart.addComponent<BoxCollider>();
    stop.onTriggerEnter(bumper);
    stop.onTriggerEnter(*truck(0).getComponent<BoxCollider>()); // the same truck's other collider, same step
    EXPECT_FLOAT_EQ(truck(0).getComponent<RigidBody>()->drag, 4);
    step();
    EXPECT_FALSE(SceneManager::activeScene()->find("SlowZone")) << "the zone works once";
}

} // namespace
} // namespace nj
