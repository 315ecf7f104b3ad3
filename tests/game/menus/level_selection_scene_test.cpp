// The level selection as the game scenes ship it: the garage's LEVELS control opens three theme
// panels of ten buttons each, bound to their own level numbers; the back button and the back key
// return to the garage without quitting; a scripted press on an open level lands in the theme's
// scene on the garage with the level and theme stored.
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/LevelStarMarks.h"
#include "game/menus/LevelsController.h"
#include "game/menus/PlayersUnlockController.h"
#include "game/play/GameManager.h"
#include "tests/support/GameSceneFixture.h"

namespace nj {
namespace {

// Full object paths from the scene root, used both by the lookups and by the scripted clicks, so
// renaming or moving one of these objects in any game scene breaks the tests here.
constexpr const char* selection = "MainMenu/MenuCanvas/LevelSelection";
constexpr const char* levelsButton = "MainMenu/MenuCanvas/GaragePanel/LevelsBtn";

class LevelSelectionSceneTest : public test::GameSceneFixture {
protected:
    // The lookup finds active objects only, so a path that resolves means the panel is on screen.
    // The active scene is asked for on each call, which keeps this right after a scene load.
    bool shown(const std::string& path) { return SceneManager::activeScene()->find(path) != nullptr; }
};

TEST_F(LevelSelectionSceneTest, EveryGameSceneHasThreeThemePanelsOfTenBoundButtons) {
    for (const char* sceneName : {"Casel", "Forest", "GamePlay3"}) {
        SCOPED_TRACE(sceneName);
        open(sceneName);
        play(std::string("0.05 click ") + levelsButton + "\n", 0.2);
        ASSERT_TRUE(shown(selection));
        EXPECT_FALSE(shown("MainMenu/MenuCanvas/GaragePanel"));
        for (int theme = 0; theme < 3; ++theme) {
            SCOPED_TRACE(theme);
            // The card can be looked up only after the click above, since its path runs through
            // the selection, which find passes over while it is closed.
            SceneObject* card = scene().find(std::string(selection) + "/Themes/Theme" + std::to_string(theme));
            ASSERT_TRUE(card);
            const LevelsController* panel = card->getComponent<LevelsController>();
            ASSERT_TRUE(panel);
            EXPECT_EQ(panel->currentThemeNo, theme);
            EXPECT_TRUE(panel->loadingPanel);
            // Must stop the test on a mismatch, because the loop below indexes ten entries without
            // checking the size.
            ASSERT_EQ(panel->levelsList.size(), 10u);
            for (int i = 0; i < 10; ++i) {
                const Button* b = panel->levelsList[static_cast<std::size_t>(i)].get();
                ASSERT_TRUE(b);
                EXPECT_EQ(b->object().name(), "Level" + std::to_string(i));
                EXPECT_TRUE(b->object().findChild("Text"));
                // Exactly one handler, so one press starts one level; it also guards the reads of
                // onClick[0].
                ASSERT_EQ(b->onClick.size(), 1u);
                EXPECT_EQ(b->onClick[0].action, "LevelSelectionFun");
                EXPECT_EQ(b->onClick[0].target.get(), card);
                // The argument has to be stored as an int, as std::get throws for another type. It
                // is zero-based like the object names, so Level3 passes 3.
                EXPECT_EQ(std::get<int>(b->onClick[0].arg), i) << "a button starts its own level";
            }
        }
    }
}

TEST_F(LevelSelectionSceneTest, TheBackButtonAndTheBackKeyReturnToTheGarage) {
    open("Casel");
    play(std::string("0.05 click ") + levelsButton + "\n", 0.2);
    play(std::string("0.05 click ") + selection + "/BackBtn\n", 0.2);
    EXPECT_FALSE(shown(selection));
    EXPECT_TRUE(shown("MainMenu/MenuCanvas/GaragePanel"));
    // The first way back closed the selection, so it is opened again to give the key the same
    // starting point.
    play(std::string("0.05 click ") + levelsButton + "\n", 0.2);
    play("0.05 key Escape\n", 0.2);
    EXPECT_FALSE(shown(selection));
    EXPECT_TRUE(shown("MainMenu/MenuCanvas/GaragePanel"));
    // Escape on the bare garage quits the game, so the press that closes the selection must not
    // also count as one made there.
    EXPECT_FALSE(Application::quitRequested()) << "the back key closed the selection only";
}

TEST_F(LevelSelectionSceneTest, AScriptedPressOnForestLevelThreeLandsInForestOnTheGarage) {
    store.setInt("level", 0);
    // The progress keys are numbered one above the theme index: finalLevel2 belongs to Theme1. The
    // value 2 opens levels 0 to 2, making Level2 the highest one that can be pressed.
    store.setInt("finalLevel2", 2);
    open("Casel");
    LogCapture log;
    play(std::string("0.05 click ") + levelsButton + "\n", 0.2);
    play(std::string("0.05 click ") + selection + "/Themes/Theme1/Levels/Level2\n", 0.2);
    EXPECT_EQ(store.getInt("level", -1), 2);
    EXPECT_EQ(store.getInt("CurrentTheme", -1), 1);
    EXPECT_TRUE(log.contains("CurrentTheme No:1"));
    // The load completes some steps after the press. The limit of 600 turns a load that never
    // comes into a failed assertion instead of an endless loop.
    for (int i = 0; i < 600 && SceneManager::activeSceneName() != "Forest"; ++i) step();
    ASSERT_EQ(SceneManager::activeSceneName(), "Forest");
    simulate(1.0);
    EXPECT_TRUE(shown("MainMenu/MenuCanvas/GaragePanel"));
    // Checked a second time because the set-up of the new scene must leave the chosen level alone.
    EXPECT_EQ(store.getInt("level", -1), 2);
}

TEST_F(LevelSelectionSceneTest, FirstLevelNamesASceneOutsideTheBuildAndTheGameStaysPut) {
    open("Forest");
    SceneObject* levelPlay = nullptr;
    // Going through the roots by name reaches the object whether or not it is active.
    for (const auto& root : scene().roots())
        if (root->name() == "LevelPlay") levelPlay = root.get();
    ASSERT_TRUE(levelPlay);
    const Scene* before = SceneManager::activeScene();
    LogCapture log;
    levelPlay->getComponent<GameManager>()->loadFirstPlayScene();
    step(10);
    // Compares the scene object and not its name, since a reload of Forest would keep the name.
    EXPECT_EQ(SceneManager::activeScene(), before);
    EXPECT_EQ(log.count("GamePlay1"), 1) << "one line says why";
    EXPECT_TRUE(shown("MainMenu/MenuCanvas/GaragePanel"));
}

TEST_F(LevelSelectionSceneTest, APanelsLevelsGoesHomeToTheSelectionUnderALineSayingWhatPlayStarts) {
    store.setInt("CurrentTheme", 1);
    store.setInt("level", 3);
    open("Forest");
    simulate(0.2);
    const SceneObject* line = scene().find("MainMenu/MenuCanvas/GaragePanel/PlayBtn/NextPlay/Level");
    ASSERT_TRUE(line);
    // The stored level counts from 0 and the line from 1, so theme 1 with level 3 reads as Forest,
    // level 4.
    EXPECT_EQ(line->getComponent<Text>()->text, "FOREST · LEVEL 4");
    EXPECT_FALSE(shown("MainMenu/MenuCanvas/GaragePanel/PlayBtn/NextPlay/AllWon")) << "levels are still to win";
    SceneObject* levelPlay = nullptr;
    for (const auto& root : scene().roots())
        if (root->name() == "LevelPlay") levelPlay = root.get();
    ASSERT_TRUE(levelPlay);
    const Scene* before = SceneManager::activeScene();
    levelPlay->getComponent<GameManager>()->goToLevelSelection();
    // Forest is loaded over Forest, so only a changed scene pointer shows that the load has
    // happened.
    for (int i = 0; i < 600 && SceneManager::activeScene() == before; ++i) step();
    ASSERT_NE(SceneManager::activeScene(), before);
    EXPECT_EQ(SceneManager::activeSceneName(), "Forest");
    simulate(1.0);
    EXPECT_TRUE(shown(selection));
    EXPECT_FALSE(shown("MainMenu/MenuCanvas/GaragePanel"));
    // This selection was not opened from the garage's button, yet its back button has to find the
    // garage all the same.
    play(std::string("0.05 click ") + selection + "/BackBtn\n", 0.2);
    EXPECT_TRUE(shown("MainMenu/MenuCanvas/GaragePanel")) << "the selection's back leads to the garage";
}

TEST_F(LevelSelectionSceneTest, OpenLevelsShowTheirBestStarsAndEachThemeItsTotal) {
    // All three values are stored before the scene opens, because the panels read them during
    // set-up.
    Prefs::setInt("level", 0);
    Prefs::setInt("finalLevel1", 3);
    // One digit per level, starting with level 0: three stars, then two, then one, then none.
    Prefs::setString("stars1", "3210000000");
    open("Casel");
    play(std::string("0.05 click ") + levelsButton + "\n", 0.2);
    const std::string casel = std::string(selection) + "/Themes/Theme0";
    const LevelStarMarks& marks = *scene().find(casel)->getComponent<LevelStarMarks>();
    const int expected[] = {3, 2, 1, 0}; // levels 0 to 3 open; level 3 not won yet
    for (int level = 0; level < 10; ++level) {
        SCOPED_TRACE(level);
        SceneObject* stars = scene().find(casel + "/Levels/Level" + std::to_string(level))->findChild("Stars");
        ASSERT_TRUE(stars);
        EXPECT_EQ(stars->activeSelf(), level <= 3) << "a closed level shows no stars";
        // Closed levels have no entry in expected, which holds four values, so the colour check
        // must not run for them.
        if (level > 3) continue;
        // Stars light from the left: level 1 has 2, so images 0 and 1 are lit and image 2 is dim.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(stars->child(static_cast<std::size_t>(i))->getComponent<Image>()->color,
                      i < expected[level] ? marks.litColor : marks.dimColor);
    }
    const auto total = [&](int theme) {
        return scene()
            .find(std::string(selection) + "/Themes/Theme" + std::to_string(theme) + "/Art/StarTotal/Count")
            ->getComponent<Text>()
            ->text;
    };
    // 3 + 2 + 1 stars won, out of ten levels with three each. Theme 1 has no stars stored and
    // counts as 0.
    EXPECT_EQ(total(0), "6/30");
    EXPECT_EQ(total(1), "0/30");
}

} // namespace
} // namespace nj
