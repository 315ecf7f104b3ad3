// LevelsController: a theme's panel opens the levels its progress key allows (and only level 0
// on a first launch, storing "level" and "finalLevel1"), flashes the highest open one, and a
// press stores the level and the theme and loads the theme's scene. A stored progress value of
// any size opens at least level 0 and never reaches past the panel's buttons.
#include "game/menus/LevelsController.h"

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/SceneFixture.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <unistd.h>

namespace nj {
namespace {

// Checks the level panels against small scenes generated as JSON, with a private preference store
// and a temporary content folder. A test fills the store, loads panelsScene for the themes it
// wants, acts on a panel or button, and reads back the buttons, labels, tints, log and stored
// keys. The store has to be filled before the load, because a panel reads its progress during
// set-up. Tests that expect a scene change then step the runtime until the active scene differs.
constexpr int buttons = 10;

/// One panel per entry of `themes`, named Panel0, Panel1, ...; each has ten buttons Level0..9
/// bound to openLevelSelection with their index, labelled "L1".."L10" by the scene.
std::string panelsScene(std::initializer_list<int> themes) {
    std::string panels;
    // Panels are numbered by position and not by theme, so panelsScene({2}) gives a Panel0 whose
    // theme is 2.
    int p = 0;
    for (int theme : themes) {
        const std::string id = "panel-" + std::to_string(p);
        std::string list, children;
        for (int i = 0; i < buttons; ++i) {
            const std::string n = std::to_string(i);
            // Each entry refers to a button by id, such as #panel-0-3, and has to match the id
            // built for that child below. The comma goes before every item but the first, as JSON
            // allows no trailing one.
            list += std::string(i ? ", " : "") + "\"#" + id + "-" + n + "\"";
            children += std::string(i ? ", " : "") + R"({ "id": ")" + id + "-" + n + R"(", "name": "Level)" + n +
                        R"(", "components": [ { "type": "Image" }, { "type": "Button", "fields": { "onClick": [
                            { "target": "#)" +
                        id + R"(", "call": "LevelsController.LevelSelectionFun", "arg": )" + n + R"( } ] } } ],
                  "children": [ { "name": "Text", "components": [ { "type": "Text", "fields": { "text": "L)" +
                        std::to_string(i + 1) + R"(" } } ] } ] })";
        }
        panels += std::string(p ? ", " : "") + R"({ "id": ")" + id + R"(", "name": "Panel)" + std::to_string(p) +
                  R"(", "components": [ { "type": "LevelsController", "fields": {
                      "levelsList": [)" +
                  list + R"(], "lockImages": "lock", "unlockImages": "star", "glowImgs": "glow",
                      "loadingPanel": "#loading", "currentThemeNo": )" +
                  std::to_string(theme) + R"( } } ],
                  "children": [ )" +
                  children + R"( ] })";
        ++p;
    }
    // Loading starts inactive, so a later find that returns it proves that something showed it. At
    // least one theme is needed, because a comma follows the panels.
    return R"({ "objects": [
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [ )" +
           panels + R"(, { "id": "loading", "name": "Loading", "active": false } ] } ] })";
}

class LevelsControllerTest : public test::SceneFixture {
protected:
    LevelsControllerTest() {
        // The process id in the folder name keeps test processes that run at the same time out of
        // each other's files.
        freshStore();
        // The three theme scenes, empty, so that a press has somewhere to go.
        root_ = std::filesystem::path(::testing::TempDir()) / ("levels-content-" + std::to_string(::getpid()));
        auto roots = Content::defaultRoots();
        // The temporary folder goes ahead of the default roots, which stay in the list behind it.
        roots.insert(roots.begin(), root_);
        Content::setRoots(roots);
        write("build.json", R"({ "scenes": ["Splash", "Casel", "Forest", "GamePlay3"] })");
        for (const char* s : {"Splash", "Casel", "Forest", "GamePlay3"})
            write(std::string("scenes/") + s + ".json", R"({ "objects": [] })");
        SceneManager::setSource(std::make_shared<SceneReader>());
    }
    // The store is a member and is destroyed after this body, so Prefs has to let go of it here or
    // it would keep a dangling pointer.
    ~LevelsControllerTest() override {
        Content::setRoots(Content::defaultRoots());
        Prefs::use(nullptr);
        // With an error code a failed removal is reported, not thrown; an exception leaving a
        // destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    void write(const std::string& file, const std::string& text) {
        // An output stream does not create missing folders, so scenes/ has to exist first.
        std::filesystem::create_directories((root_ / file).parent_path());
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before anything reads it.
        std::ofstream(root_ / file) << text;
    }

    // Looks the panel up on each call, so it follows a reload. The index is the panel's position
    // in the scene and has to exist there, as the result of find is used unchecked.
    LevelsController& panel(int p = 0) {
        SceneObject* o = scene().find("Canvas/Panel" + std::to_string(p));
        return *o->getComponent<LevelsController>();
    }
    Button& button(int p, int i) { return *panel(p).levelsList[static_cast<std::size_t>(i)]; }
    std::string label(int p, int i) { return button(p, i).object().findChild("Text")->getComponent<Text>()->text; }
    Image& face(int p, int i) { return *button(p, i).object().getComponent<Image>(); }
    /// How many buttons are open, after checking that they are levels 0 up to some level, each
    /// with the open picture, and every other one closed with the closed picture.
    int openButtons(int p) {
        int open = 0;
        for (int i = 0; i < buttons; ++i) {
            const bool on = button(p, i).interactable;
            EXPECT_EQ(face(p, i).sprite.name, on ? "star" : "lock") << "button " << i;
            if (on) {
                // The count equals the index only while no closed button has come before. With 0,
                // 1 and 3 open, the count is 2 at button 3 and the check fails.
                EXPECT_EQ(open, i) << "button " << i << " is open after a closed one";
                ++open;
            }
        }
        return open;
    }
    /// The scene the runtime switched to within a second, if any.
    std::optional<std::string> sceneLoaded() {
        // The scene active at the call is the starting point, so call this before stepping past
        // the press; a switch that has already happened would read as none.
        const Scene* before = SceneManager::activeScene();
        for (int i = 0; i < 60 && SceneManager::activeScene() == before; ++i) step();
        if (SceneManager::activeScene() == before) return std::nullopt;
        return SceneManager::activeSceneName();
    }

    // The assignment frees the old store while Prefs still points to it, so nothing may read a
    // preference until the next line has run.
    void freshStore() {
        store = std::make_unique<PreferenceStore>();
        Prefs::use(store.get());
    }

    std::unique_ptr<PreferenceStore> store;
    std::filesystem::path root_;
};

TEST_F(LevelsControllerTest, OpensTheLevelsItsThemeHasReached) {
    struct Case {
        int theme;
        std::optional<int> progress; // the theme's key; absent when empty
        int open;                    // buttons 0 .. open-1 open, labelled 1 .. open
        const char* why;
    };
    // clang-format off
    const Case cases[] = {
        {1, std::nullopt,  1, "a theme never played opens level 0"},
        {1, 0,             1, "progress 0 opens level 0"},
        {0, 3,             4, "progress 3 opens levels 0 to 3"},
        {2, 9,            10, "progress 9 opens all ten"},
        {2, 10,           10, "winning the last level of theme 2 stores 10: all ten, no further"},
        {1, 4242,         10, "a value far past the buttons opens them all"},
        {1, INT_MAX,      10, "the largest int"},
        {1, -3,            1, "a negative value still opens level 0"},
        {1, INT_MIN,       1, "the smallest int"},
    };
    // clang-format on
    const char* keys[] = {"finalLevel1", "finalLevel2", "finalLevel3"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        freshStore();
        // Having "level" present avoids the first-launch path. The value 5 differs from the 0 that
        // path stores, so an unwanted write would show at the end.
        store->setInt("level", 5);
        // Key names run one ahead of theme numbers: theme 2 reads finalLevel3. An empty progress
        // leaves the key absent, which is a different case from a stored 0.
        if (c.progress) store->setInt(keys[c.theme], *c.progress);
        load(panelsScene({c.theme}));
        EXPECT_EQ(openButtons(0), c.open);
        EXPECT_EQ(panel().currentLevel(), c.open - 1) << "the highest open button flashes";
        // Labels count from 1 while levels count from 0. Progress 3 gives "1" to "4" on buttons 0
        // to 3 and empty text on the rest.
        for (int i = 0; i < buttons; ++i) EXPECT_EQ(label(0, i), i < c.open ? std::to_string(i + 1) : "");
        EXPECT_EQ(store->getInt("level", -1), 5) << "set-up leaves the chosen level alone";
    }
}

TEST_F(LevelsControllerTest, AProgressKeyOfAnotherTypeReadsAsLevelZero) {
    store->setInt("level", 0);
    // The key exists but holds a string, so reading it as a number has to fall back to 0 and open
    // one button.
    store->setString("finalLevel2", "nine");
    load(panelsScene({1}));
    EXPECT_EQ(openButtons(0), 1);
}

TEST_F(LevelsControllerTest, TheFirstPanelOfAFirstLaunchStoresLevelZeroAndTheOthersReadIt) {
    store->setInt("finalLevel2", 3);
    store->setInt("finalLevel3", 5);
    LogCapture log;
    // "level" is absent here, and panel order matters: the first panel stores it, so the two after
    // it take the normal path. Their progress of 3 and 5 opens four and six buttons.
    load(panelsScene({0, 1, 2}));
    EXPECT_EQ(store->getInt("level", -1), 0);
    EXPECT_EQ(store->getInt("finalLevel1", -1), 0);
    // The first panel found no "level": level 0 open, the scene's labels kept.
    EXPECT_EQ(openButtons(0), 1);
    EXPECT_EQ(label(0, 0), "L1");
    EXPECT_EQ(label(0, 9), "L10");
    // The panels after it found the key and read their own progress.
    EXPECT_EQ(openButtons(1), 4);
    EXPECT_EQ(openButtons(2), 6);
    EXPECT_EQ(label(1, 3), "4");
    EXPECT_EQ(label(1, 4), "");
    EXPECT_EQ(log.count(" current final level"), 2);
    EXPECT_TRUE(log.contains("0 current final level"));
}

TEST_F(LevelsControllerTest, TheHighestOpenLevelFlashesEveryDelayPlusOneSteps) {
    struct Case {
        int delay;
        int steps;
        const char* face;
    };
    const char *open = "star", *lit = "glow"; // the panel's unlockImages and glowImgs
    // clang-format off
    const Case cases[] = {
        {40,  40, open},  // counting up to the delay
        {40,  41, lit},   // the first change: the phase was off
        {40,  81, lit},
        {40,  82, open},  // the second change
        {40, 123, lit},
        { 0,   1, lit},   // delay 0: a change every step
        { 0,   2, open},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay << ", " << c.steps << " steps");
        freshStore();
        store->setInt("level", 0);
        store->setInt("finalLevel1", 2);
        load(panelsScene({0}));
        LevelsController& p = panel();
        p.delay = c.delay;
        p.setEnabled(false); // the steps counted are the test's own
        for (int i = 0; i < c.steps; ++i) p.Flash();
        EXPECT_EQ(face(0, 2).sprite.name, c.face);
        EXPECT_EQ(face(0, 2).color, Color(1, 1, 1, 1)) << "lit, never dimmed";
        EXPECT_EQ(face(0, 1).sprite.name, open) << "only the highest open level flashes";
    }
}

TEST_F(LevelsControllerTest, APanelFlashesOnItsOwnFixedSteps) {
    store->setInt("level", 0);
    store->setInt("finalLevel1", 4242);
    load(panelsScene({0}));
    simulate(0.5); // 25 fixed steps of 0.02 s; no change before 41
    EXPECT_EQ(face(0, 9).sprite.name, "star");
    simulate(0.4); // 45 steps
    EXPECT_EQ(face(0, 9).sprite.name, "glow") << "the flash goes to the last button there is";
}

TEST_F(LevelsControllerTest, APressStoresTheLevelAndThemeAndLoadsTheThemesScene) {
    struct Case {
        int theme;
        int level;
        const char* scene;
    };
    // clang-format off
    const Case cases[] = {
        {0, 0, "Casel"},
        {1, 2, "Forest"},
        {2, 9, "GamePlay3"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        freshStore();
        store->setInt("level", 0);
        // Progress 9 opens all ten buttons in whichever theme the case picks, so no press fails on
        // a closed level.
        store->setInt("finalLevel1", 9);
        store->setInt("finalLevel2", 9);
        store->setInt("finalLevel3", 9);
        load(panelsScene({c.theme}));
        // Capture starts after the load, so lines written during set-up are not counted.
        LogCapture log;
        button(0, c.level).click();
        EXPECT_EQ(store->getInt("CurrentTheme", -1), c.theme);
        EXPECT_EQ(store->getInt("level", -1), c.level);
        // Has to come before sceneLoaded, which steps until the scene holding this panel has been
        // replaced.
        EXPECT_TRUE(scene().find("Canvas/Loading")) << "the loading panel covers the wait";
        EXPECT_EQ(log.count("CurrentTheme No:" + std::to_string(c.theme)), 1);
        EXPECT_EQ(sceneLoaded(), c.scene);
    }
}

TEST_F(LevelsControllerTest, AClosedLevelCannotBeChosen) {
    store->setInt("level", 0);
    // Progress 1 opens levels 0 and 1, which makes button 2 the first closed one.
    store->setInt("finalLevel2", 1);
    load(panelsScene({1}));
    button(0, 2).click();
    // A press that goes through stores CurrentTheme, so the absent key shows that the click never
    // reached the controller.
    EXPECT_FALSE(store->hasKey("CurrentTheme"));
    EXPECT_EQ(sceneLoaded(), std::nullopt);
}

TEST_F(LevelsControllerTest, AThemeOutsideTheThreeShowsTheLoadingPanelAndLoadsNothing) {
    store->setInt("level", 0);
    load(panelsScene({0}));
    LevelsController& p = panel();
    p.currentThemeNo = 3; // a scene cannot say so: the field accepts 0 to 2
    LogCapture log;
    p.startLevel(4);
    EXPECT_FALSE(store->hasKey("CurrentTheme")) << "no theme for a start to open";
    EXPECT_EQ(store->getInt("level", -1), 4);
    EXPECT_TRUE(scene().find("Canvas/Loading"));
    EXPECT_FALSE(log.contains("CurrentTheme No:"));
    EXPECT_EQ(sceneLoaded(), std::nullopt);
    p.unlockAllLevels();
    EXPECT_FALSE(log.contains("curr theme"));
    EXPECT_FALSE(button(0, 1).interactable);
}

TEST_F(LevelsControllerTest, ThemeTwoAndThreeLevelsLoadTheirSceneWhateverThePanel) {
    struct Case {
        void (LevelsController::*action)(int);
        const char* scene;
        int theme;
    };
    const Case cases[] = {{&LevelsController::chooseForest, "Forest", 1},
                          {&LevelsController::chooseCanyon, "GamePlay3", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        freshStore();
        store->setInt("level", 3);
        load(panelsScene({0}));
        LogCapture log;
        (panel().*c.action)(6);
        EXPECT_EQ(store->getInt("level", -1), 6);
        // The theme loaded is the one a start opens; Casel keeps its level for later.
        EXPECT_EQ(store->getInt("CurrentTheme", -1), c.theme);
        EXPECT_EQ(store->getInt("themeLevel1", -1), 3);
        EXPECT_FALSE(scene().find("Canvas/Loading")) << "no loading panel";
        EXPECT_EQ(log.count("CurrentTheme No:0"), 1) << "the panel's own theme";
        EXPECT_EQ(sceneLoaded(), c.scene);
    }
}

TEST_F(LevelsControllerTest, UnlockAllLevelsOpensTheThemeNowAndNumbersItNextTime) {
    store->setInt("level", 0);
    load(panelsScene({2}));
    LogCapture log;
    panel().unlockAllLevels();
    EXPECT_TRUE(log.contains("curr theme 2"));
    EXPECT_EQ(store->getInt("finalLevel3", -1), 9);
    EXPECT_EQ(openButtons(0), 10);
    EXPECT_EQ(label(0, 0), "") << "labelled at the next set-up";
    load(panelsScene({2}));
    EXPECT_EQ(openButtons(0), 10);
    EXPECT_EQ(label(0, 9), "10");
}

} // namespace
} // namespace nj
