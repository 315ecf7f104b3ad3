// The first game scene's menu as the game ships it (content/scenes/Casel.json): it loads, its
// buttons reach MainMenu through scripted clicks and the back key, and at both phone shapes no
// control overlaps another, leaves the window or sits under the bottom banner advert.
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/UiLayout.h"
#include "game/menus/MainMenu.h"
#include "tests/support/GameSceneFixture.h"

namespace nj {
namespace {

constexpr const char* garage = "MainMenu/MenuCanvas/GaragePanel";
constexpr const char* settings = "MainMenu/MenuCanvas/SettingsPanel";

class MenuSceneTest : public test::GameSceneFixture {
protected:
    MenuSceneTest() { open("Casel"); }
    bool shown(const char* path) { return scene().find(path) != nullptr; }

    PreferenceStore store;
    ScriptedPlatform services;
};

TEST_F(MenuSceneTest, OpensOnTheGarageWithEveryPanelWired) {
    ASSERT_TRUE(MainMenu::instance);
    const MainMenu& m = *MainMenu::instance;
    EXPECT_TRUE(shown(garage));
    for (const auto* panel : {&m.freeCoinsPanel, &m.garagePanel, &m.settingPanel, &m.playScreen, &m.tapToPlayPrompt,
                              &m.loadingPanel, &m.dailyRewardPanel, &m.coinsBar})
        EXPECT_TRUE(*panel);
    ASSERT_EQ(m.coinTexts.size(), 4u);
    for (const auto& t : m.coinTexts) EXPECT_TRUE(t);
    EXPECT_TRUE(m.watchAdsButton && m.tryOnce);
    // The daily reward panel: child 0 the board, child 1 the coin effect with its spawn point.
    ASSERT_GE(m.dailyRewardPanel->childCount(), 2u);
    EXPECT_TRUE(m.dailyRewardPanel->child(1)->findDescendant("CoinSpawner"));
}

TEST_F(MenuSceneTest, ScriptedClicksOpenAndCloseThePanels) {
    play(std::string("0.1 click ") + garage + "/SettingsBtn\n", 0.3);
    EXPECT_TRUE(shown(settings));
    play("0.1 key Escape\n", 0.3);
    EXPECT_FALSE(shown(settings));
    EXPECT_TRUE(shown(garage));
    EXPECT_FALSE(Application::quitRequested()) << "the back key closed the settings only";
    play(std::string("0.1 click ") + garage + "/CoinBar/AddCoins\n", 0.3);
    EXPECT_TRUE(shown("MainMenu/MenuCanvas/FreeCoinsPanel"));
    play("0.1 click MainMenu/MenuCanvas/FreeCoinsPanel/Card/Close\n", 0.3);
    EXPECT_FALSE(shown("MainMenu/MenuCanvas/FreeCoinsPanel"));
}

TEST_F(MenuSceneTest, TheBackKeyClosesTheTopmostPanelAndQuitsOnlyFromTheBareGarage) {
    const std::string settingsBtn = std::string(garage) + "/SettingsBtn";
    struct BackCase {
        std::vector<std::string> clicks; // pressed one after another before the back key
        const char* closed;              // the panel the back key closes; nullptr: none
        const char* stays;               // a panel still open after it; nullptr: none
        bool quits;
    };
    // clang-format off
    const BackCase cases[] = {
        // clang-format off
        // clicks                                                 closed                                    stays      quits
        {{},                                                      nullptr,                                  nullptr,   true },  // the bare garage
        {{settingsBtn},                                           settings,                                 nullptr,   false},
        {{std::string(garage) + "/CoinBar/AddCoins"},             "MainMenu/MenuCanvas/FreeCoinsPanel",     nullptr,   false},
        {{std::string(garage) + "/DailyRewardBtn"},               "MainMenu/MenuCanvas/DailyRewardPanel",   nullptr,   false},
        {{std::string(garage) + "/LevelsBtn"},                    "MainMenu/MenuCanvas/LevelSelection",     nullptr,   false},
        // clang-format on
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closed ? c.closed : "garage");
        open("Casel");
        // Script times count from the start of the run: "0" is at once.
        for (const std::string& path : c.clicks) play("0 click " + path + "\n", 0.3);
        ASSERT_TRUE(!c.closed || shown(c.closed));
        play("0 key Escape\n", 0.3);
        EXPECT_EQ(Application::quitRequested(), c.quits);
        EXPECT_TRUE(!c.closed || !shown(c.closed)) << "closed";
        EXPECT_TRUE(shown(c.stays ? c.stays : garage)) << "what was under it shows";
        Application::reset();
    }
}

TEST_F(MenuSceneTest, TheSettingsTrucksButtonLeadsToTheGaragesTrucks) {
    // The garage is where trucks are chosen and bought with the coins on screen; the older panel,
    // with a balance of its own that nothing pays into, is not where this button leads.
    play(std::string("0.1 click ") + garage + "/SettingsBtn\n", 0.3);
    play(std::string("0.1 click ") + settings + "/Card/TrucksBtn\n", 0.3);
    EXPECT_FALSE(shown(settings));
    EXPECT_FALSE(shown("MainMenu/MenuCanvas/PlayersPanel"));
    EXPECT_TRUE(shown(garage));
}

TEST_F(MenuSceneTest, TheGiftButtonShowsTheBoardWithNothingToClaimTwiceADay) {
    constexpr const char* board = "MainMenu/MenuCanvas/DailyRewardPanel";
    ASSERT_FALSE(shown(board)) << "today's reward is claimed";
    play(std::string("0.1 click ") + garage + "/DailyRewardBtn\n", 0.3);
    ASSERT_TRUE(shown(board));
    for (const char* control : {"ClaimBtn", "DoubleBtn"})
        EXPECT_FALSE(scene().find(std::string(board) + "/Board/Card/" + control)->getComponent<Button>()->interactable)
            << control;
    play(std::string("0.1 click ") + board + "/Board/Card/Close\n", 0.3);
    EXPECT_FALSE(shown(board));
}

TEST_F(MenuSceneTest, SettingsPanelCoversTheGarageButtons) {
    play(std::string("0.1 click ") + garage + "/SettingsBtn\n0.3 click " + garage + "/CoinBar/AddCoins\n", 0.5);
    EXPECT_FALSE(shown("MainMenu/MenuCanvas/FreeCoinsPanel"));
}

TEST_F(MenuSceneTest, NothingOverlapsAtSixteenByNineAndTwentyByNine) {
    // The garage with an unlocked and with a locked truck shown, then every panel over it in turn;
    // the controls of what is on top must not touch.
    const char* const panels[] = {nullptr,          "GaragePanel",      "SettingsPanel",
                                  "FreeCoinsPanel", "DailyRewardPanel", "PlayersPanel",
                                  "LevelSelection"};
    for (Vec2 screen : {Vec2(1280, 720), Vec2(1920, 1080), Vec2(2400, 1080)}) {
        Input::setScreenSize(screen);
        const float unit = screen.y / 1080;
        // The simulated bottom banner: 1456 × 120 units, centred on the bottom edge.
        const Rect banner{screen.x / 2 - 728 * unit, screen.y - 120 * unit, 1456 * unit, 120 * unit};
        for (const char* panel : panels) {
            SceneObject* canvas = scene().find("MainMenu/MenuCanvas");
            ASSERT_TRUE(canvas);
            SceneObject* root = canvas->findChild(panel ? panel : "GaragePanel");
            root->setActive(true);
            // The second garage pass shows the locked truck's buttons instead of play.
            const bool locked = panel && std::string(panel) == "GaragePanel";
            for (const char* b : {"UnlockBtn", "PriceObject", "WatchAdToUnlockBtn", "TryOnceBtn"})
                canvas->findChild(std::string("GaragePanel/") + b)->setActive(locked);
            canvas->findChild("GaragePanel/PlayBtn")->setActive(!locked);
            std::vector<Rect> controls;
            for (Button* b : root->getComponentsInChildren<Button>()) {
                const auto at = UiLayout::locate(b->object(), screen);
                ASSERT_TRUE(at);
                const Rect r = at->rect;
                SCOPED_TRACE(testing::Message() << b->object().name() << " at " << screen.x << "x" << screen.y);
                EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= screen.x && r.y + r.h <= screen.y);
                const bool underBanner = r.x < banner.x + banner.w && banner.x < r.x + r.w && r.y + r.h > banner.y;
                EXPECT_FALSE(underBanner);
                for (const Rect& o : controls)
                    EXPECT_FALSE(r.x < o.x + o.w && o.x < r.x + r.w && r.y < o.y + o.h && o.y < r.y + r.h);
                controls.push_back(r);
            }
            if (panel && !locked) root->setActive(false);
        }
    }
}

} // namespace
} // namespace nj
