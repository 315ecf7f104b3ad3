// Level set-up and the countdown: the stored level and truck (any value: a level past the scene
// plays level 0 with one log line, a truck that is not ours plays truck 0), the truck at its
// spawn point with its centre of mass and the cameras on it, the sky switch at level 15, and
// the countdown of countTimer seconds that a press or a pause holds off.
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/SceneReader.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "game/menus/PlayersUnlockController.h"
#include "tests/game/play/PlaySceneFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

namespace nj {
namespace {

using testing::FloatNear;

// Writes the stored keys first, then brings level play up through play() or wake(), since the
// level and truck are picked during set-up. The checks then read the result back from the scene's
// objects, the labels, the cameras and the log. The countdown tests go on from there by tapping
// and advancing game time with simulate(). The range tests at the end skip level play and hand
// scene text straight to the reader, expecting either a SceneError with a path or a clean load.
class LevelSetupTest : public test::PlaySceneFixture {
protected:
    std::string label(const char* path) { return find(path).getComponent<Text>()->text; }
    // Counts over the whole log, not just the latest set-up, so a caller has to compare a count
    // taken before with one taken after. logLines() is called twice here and must hand back the
    // same container both times for the iterators to match.
    int wrapLines() const {
        return int(std::count_if(logLines().begin(), logLines().end(), [](const std::string& l) {
            return l.find("is not one of the scene's") != std::string::npos;
        }));
    }
};

TEST_F(LevelSetupTest, StoredLevelAndTruckPickWhatIsPlayedWhereverTheyPoint) {
    struct SetupCase {
        int storedLevel, storedTruck;
        int level, truck; // played
        // Follows the level played, not the one stored: a stored 10 plays level 0 and so expects
        // the first sky. The switch lies between levels 4 and 5.
        bool laterSky;    // SkyBox2 and Env1 instead of SkyBox1 and Env0
        int wrapLines;
    };
    // clang-format off
    const SetupCase cases[] = {
        // stored level  truck   played level  truck  later sky  wrap lines
        {  0,            0,      0,            0,     false,     0 },  // a first launch
        {  4,            1,      4,            1,     false,     0 },  // last level of the first sky
        {  5,            2,      5,            2,     true,      0 },  // first level of the second
        {  9,            2,      9,            2,     true,      0 },  // the theme's last level
        {  10,           1,      0,            1,     false,     1 },  // one past the theme's last level
        {  -3,           1,      0,            1,     false,     1 },  // hand-edited
        {  2,            3,      2,            0,     false,     0 },  // one past the trucks
        {  2,            -1,     2,            0,     false,     0 },
    };
    // clang-format on
    for (const SetupCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored level " << c.storedLevel << ", truck " << c.storedTruck);
        // The store is not reset between these cases, so the keys a case depends on are written
        // anew on every turn; otherwise the previous row's level or truck would carry over.
        Prefs::setInt("level", c.storedLevel);
        Prefs::setInt("selectedPlayer", c.storedTruck);
        Prefs::setInt("totalCoins", 345);
        const int wrapsBefore = wrapLines();
        GameManager& gm = play();
        EXPECT_EQ(gm.level(), c.level);
        EXPECT_EQ(gm.truckNumber(), c.truck);
        EXPECT_EQ(wrapLines() - wrapsBefore, c.wrapLines);
        for (int i = 0; i < truckCount; ++i) EXPECT_EQ(truck(i).activeSelf(), i == c.truck) << "truck " << i;
        for (int i = 0; i < levelCount; ++i) EXPECT_EQ(shown("Levels/Level" + std::to_string(i)), i == c.level);
        SceneObject& t = truck(c.truck);
        const SceneObject& spawn = find("Levels/Level" + std::to_string(c.level) + "/Spawn");
        EXPECT_THAT(t.transform().position().x, FloatNear(spawn.transform().position().x, 1e-4f));
        EXPECT_THAT(t.transform().position().z, FloatNear(5, 1e-4f));
        EXPECT_THAT(t.transform().forward().x, FloatNear(1, 1e-4f)) << "faces the way the spawn point does";
        // The expected height differs for each level (0 for level 0, -0.5 for level 5, -0.9 for
        // level 9), so a centre of mass taken from another level's record would show up here.
        EXPECT_THAT(t.findChild("COM")->transform().localPosition().y, FloatNear(-0.1f * c.level, 1e-5f));
        EXPECT_FALSE(t.getComponent<RigidBody>()->isKinematic());
        EXPECT_EQ(t.getComponent<VehicleController>()->throttleInput, 0) << "the throttle waits for the tap";
        EXPECT_TRUE(shown("Cameras/Cam0"));
        for (const char* cam : {"Cameras/Cam0", "Cameras/Cam1", "Cameras/Cam2"}) {
            // Compares the object itself, not its position. Cam1 and Cam2 are checked too, because
            // they come on later in the run and must already be aimed at the chosen truck by then.
            EXPECT_EQ(find(cam).getComponent<VirtualCamera>()->follow.get(), &t);
            EXPECT_EQ(find(cam).getComponent<VirtualCamera>()->lookAt.get(), &t);
        }
        EXPECT_EQ(RenderSettings::of(*SceneManager::activeScene()).sky(),
                  c.laterSky ? gm.settings.secondSky : gm.settings.firstSky);
        EXPECT_EQ(shown("Sceneries/Env0"), !c.laterSky);
        EXPECT_EQ(shown("Sceneries/Env1"), c.laterSky);
        EXPECT_TRUE(shown("Canvas/PlayScreen"));
        EXPECT_FALSE(shown("Canvas/GaragePanel")) << "the garage's screen would cover play and quit on back";
        EXPECT_TRUE(shown("Canvas/PlayScreen/Controls/Gas"));
        EXPECT_FALSE(shown("Canvas/PlayScreen/Time"));
        EXPECT_FALSE(find("Canvas/PlayScreen/Controls/Meter").getComponent<Animator>()->enabled()) << "needle at rest";
        EXPECT_EQ(label("Canvas/PlayScreen/Coins2"), "345");
        // The label counts from 1 while the stored level counts from 0: level 9 reads "LEVEL 10".
        EXPECT_EQ(label("Canvas/PlayScreen/LevelNumber"), "LEVEL " + std::to_string(c.level + 1));
        EXPECT_EQ(gm.outcome(), GameManager::Outcome::Running);
    }
}

// Uses openScene() and wake() in place of play(), to leave a gap in which the garage can be put in
// place before level play wakes and looks for it.
TEST_F(LevelSetupTest, TrucksAreTheLiveGaragesWhenThereIsOne) {
    openScene();
    SceneObject& garageObject = SceneManager::activeScene()->createObject("Garage");
    garageObject.setActive(false); // only its fields: the garage itself does not run here
    auto& garage = garageObject.addComponent<PlayersUnlockController>();
    PlayersUnlockController::instance = &garage;
    // Shorter than the scene's own list and in another order, so the two cannot be confused:
    // stored truck 0 must come out as truck(2), the garage's first entry.
    garage.trucks = {&truck(2), &truck(0)};
    Prefs::setInt("selectedPlayer", 0);
    GameManager& gm = wake();
    // An ASSERT, because the next check indexes the list and must not run on an empty one.
    ASSERT_EQ(gm.views.trucks.size(), 2u);
    EXPECT_EQ(gm.views.trucks[0].get(), &truck(2));
    EXPECT_TRUE(truck(2).activeSelf());
    EXPECT_FALSE(truck(0).activeSelf());
    EXPECT_TRUE(truck(1).activeSelf()) << "not one of the garage's: left alone";
}

// The testing level must replace the stored one as well as be played: the 3 written beforehand has
// to read 7 afterwards.
TEST_F(LevelSetupTest, TestingSwitchStoresAndOpensTheTestingLevel) {
    Prefs::setInt("level", 3);
    GameManager& gm = play(R"("isTestingLevel": true, "testingLevel": 7)");
    EXPECT_EQ(gm.level(), 7);
    EXPECT_EQ(Prefs::getInt("level"), 7);
}

TEST_F(LevelSetupTest, TapOpensTheThrottleSwingsTheNeedleAndCountsDownToATimeOut) {
    GameManager& gm = play(R"("countTimer": 3)");
    gm.tapToPlay();
    EXPECT_FALSE(shown("Canvas/PlayScreen/TapToPlay"));
    EXPECT_TRUE(gm.tapped());
    EXPECT_TRUE(find("Canvas/PlayScreen/Controls/Meter").getComponent<Animator>()->enabled());
    EXPECT_EQ(truck(0).getComponent<VehicleController>()->throttleInput, 1);
    EXPECT_TRUE(shown("Canvas/PlayScreen/Time"));
    EXPECT_EQ(services.haptics.played(), std::vector<HapticPattern>{HapticPattern::HeavyImpact});
    const char* shownEachSecond[] = {"3", "2", "1"};
    // The label is read before time advances, so "3" must be there straight from the tap, "2"
    // after 1 s and "1" after 2 s. The third simulate() reaches 3 s, where the time-out is due.
    for (const char* second : shownEachSecond) {
        EXPECT_EQ(label("Canvas/PlayScreen/Time"), second);
        EXPECT_EQ(gm.outcome(), GameManager::Outcome::Running);
        simulate(1.0);
    }
    EXPECT_EQ(gm.outcome(), GameManager::Outcome::TimedOut);
    EXPECT_EQ(label("Canvas/PlayScreen/Time"), "TIME OUT!!!");
    EXPECT_EQ(outcomeLines(), std::vector<std::string>{"level outcome: PlayTest level 0 truck 0 lost (time out)"});
    // From here the checks run at 0.55 s, 1.05 s and 3.05 s after the time-out. The fail panel is
    // due at 1 s, so it is still hidden at the first and up at the second.
    simulate(0.55);
    EXPECT_FALSE(shown("Canvas/PlayScreen/Time"));
    EXPECT_FALSE(shown("Canvas/PlayScreen/Controls"));
    EXPECT_FALSE(shown("Canvas/Fail"));
    simulate(0.5);
    EXPECT_TRUE(shown("Canvas/Fail")) << "1 s after the time-out began";
    simulate(2.0);
    EXPECT_THAT(truck(0).getComponent<RigidBody>()->drag, FloatNear(3, 1e-6f)) << "stopped 3 s after it began";
    EXPECT_EQ(truck(0).getComponent<VehicleController>()->throttleInput, 0);
}

TEST_F(LevelSetupTest, APressInTheLastSecondOrAPauseHoldsOffTheTimeOut) {
    {
        GameManager& gm = play(R"("countTimer": 3)");
        gm.tapToPlay();
        simulate(2.5);
        // Pressed 2.5 s into a countdown of 3, with the needle centred so that no off-centre loss
        // follows. The next 3 s go well past the time-out but stay short of the 8 s after which a
        // truck counts as stuck, so Running can only mean that the countdown was dropped.
        pressAt(0.0f);
        simulate(3.0);
        EXPECT_EQ(gm.outcome(), GameManager::Outcome::Running) << "no time-out after a press";
        EXPECT_FALSE(shown("Canvas/PlayScreen/Time"));
    }
    {
        GameManager& gm = play(R"("countTimer": 3)");
        gm.tapToPlay();
        simulate(1.5);
        gm.pause();
        // Longer than the whole countdown, so a timer that ignored the pause would have run out.
        // The 1.5 s spent before it still count: 1.4 s more makes 2.9 s, still running, and
        // another 0.2 s makes 3.1 s, timed out.
        simulate(5.0);
        EXPECT_EQ(find("Canvas/PlayScreen/Time").getComponent<Text>()->text, "2") << "held while paused";
        EXPECT_EQ(gm.outcome(), GameManager::Outcome::Running);
        gm.resume();
        simulate(1.4);
        EXPECT_EQ(gm.outcome(), GameManager::Outcome::Running);
        simulate(0.2);
        EXPECT_EQ(gm.outcome(), GameManager::Outcome::TimedOut) << "3 s of game time after the tap";
    }
}

TEST_F(LevelSetupTest, EachLevelSetsTheNeedlesSwingSpeed) {
    // Level 0 expects 1.0 and level 7 expects 1.7. With two levels, a speed that was fixed or
    // always read from the first record would fail.
    for (const int level : {0, 7}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        freshStore();
        Prefs::setInt("level", level);
        play(levelsField([](int i) { return 1.0f + 0.1f * i; }));
        EXPECT_FLOAT_EQ(find("Canvas/PlayScreen/Controls/Meter").getComponent<Animator>()->speed, 1.0f + 0.1f * level);
    }
}

/// A theme's "levels" of `count` records naming the object "#p", with `change` applied to the
/// fourth record's text (a member replaced or taken out).
std::string levelsOf(int count, const std::function<std::string(std::string)>& change = nullptr) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        // "#p" is the id of the object that carries the GameManager in the scenes below, so both
        // references resolve without any further objects.
        std::string record =
            R"({"object": "#p", "spawnPoint": "#p", "centreOfMass": [0, 0.2, 0], "pushSpeed": 60, "needleSpeed": 1})";
        // Changing a record in the middle makes the expected paths say levels[3], which shows that
        // the error names the right entry and not simply the first.
        if (i == 3 && change) record = change(record);
        out += (i ? ", " : "") + record;
    }
    return R"("levels": [)" + out + "]";
}

std::function<std::string(std::string)> replacing(std::string from, std::string to) {
    // Both strings are captured by value because the returned function outlives this call. The
    // text to replace must occur in the record: if find() misses, replace() throws
    // std::out_of_range while the case table is being built. Only the first occurrence is changed.
    return [from, to](std::string record) { return record.replace(record.find(from), from.size(), to); };
}

TEST_F(LevelSetupTest, OutOfRangeLevelDataIsRefusedAtLoadWithItsPath) {
    struct RangeCase {
        // Owns its text, as levelsOf() returns a temporary that a plain pointer would outlive; the
        // expected errors are literals and can stay pointers.
        std::string fields;
        const char* error;
    };
    const RangeCase cases[] = {
        {R"("countTimer": 0)", "fields.countTimer: must be at least 1, got 0"},
        {R"("coinsWinOnPlay": -1)", "fields.coinsWinOnPlay: must be at least 0, got -1"},
        {R"("currentTheme": 3)", "fields.currentTheme: must be between 0 and 2, got 3"},
        {R"("testingLevel": 10)", "fields.testingLevel: must be between 0 and 9, got 10"},
        {levelsOf(9), "fields.levels: must hold exactly 10 entries, got 9"},
        {levelsOf(11), "fields.levels: must hold exactly 10 entries, got 11"},
        {levelsOf(10, replacing(R"("object": "#p", )", "")), "fields.levels[3].object: must be given"},
        {levelsOf(10, replacing(R"("spawnPoint": "#p")", R"("spawnPoint": null)")),
         "fields.levels[3].spawnPoint: must be given"},
        {levelsOf(10, replacing(R"(, "needleSpeed": 1)", "")), "fields.levels[3].needleSpeed: must be given"},
        {levelsOf(10, replacing(R"("needleSpeed": 1)", R"("needleSpeed": 1e30)")),
         "fields.levels[3].needleSpeed: must be between 0.25 and 4, got 1e+30"},
        {levelsOf(10, replacing(R"("needleSpeed": 1)", R"("needleSpeed": 0)")),
         "fields.levels[3].needleSpeed: must be between 0.25 and 4, got 0"},
        {levelsOf(10, replacing(R"("pushSpeed": 60)", R"("pushSpeed": -1)")),
         "fields.levels[3].pushSpeed: must be between 0 and 200, got -1"},
        {levelsOf(10, replacing(R"("pushSpeed": 60)", R"("pushSpeed": 201)")),
         "fields.levels[3].pushSpeed: must be between 0 and 200, got 201"},
        {levelsOf(10, replacing("[0, 0.2, 0]", "[0, 9, 0]")),
         "fields.levels[3].centreOfMass[1]: must be between -2 and 2, got 9"},
        {levelsOf(10, replacing(R"("needleSpeed": 1)", R"("needleSpeed": 1, "speed": 60)")),
         "fields.levels[3].speed: unknown member"},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.fields);
        const std::string scene = std::string(R"({ "objects": [ { "id": "p", "name": "LevelPlay", "components": [
            { "type": "GameManager", "fields": { )") +
                                  c.fields + " } } ] } ] }";
        // The cast is unchecked and relies on the fixture's scene source being a SceneReader.
        auto& reader = static_cast<SceneReader&>(*SceneManager::source());
        try {
            reader.buildSceneFromText(scene, "scenes/Range.json");
            // Reached only when the bad value was accepted. It records the failure without leaving
            // the loop, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const SceneError& e) {
            EXPECT_THAT(e.what(), testing::HasSubstr("scenes/Range.json"));
            EXPECT_THAT(e.what(), testing::HasSubstr(c.error));
        }
    }
}

// The counterpart to the refusals: the same ten records load when left unchanged, so what is
// refused above is the altered member and not the surrounding scene text.
TEST_F(LevelSetupTest, AWholeThemeOfLevelsLoads) {
    const std::string scene = R"({ "objects": [ { "id": "p", "name": "LevelPlay", "components": [
        { "type": "GameManager", "fields": { )" +
                              levelsOf(10) + " } } ] } ] }";
    auto& reader = static_cast<SceneReader&>(*SceneManager::source());
    EXPECT_NO_THROW(reader.buildSceneFromText(scene, "scenes/Range.json"));
}

} // namespace
} // namespace nj
