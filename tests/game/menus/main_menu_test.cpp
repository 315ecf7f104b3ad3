// MainMenu: the first frame opens the garage, the back key quits from the bare garage panel
// only, and the count-up stores the balance at once and then raises every
// coin label by one coin a frame.
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "game/menus/MainMenu.h"
#include "tests/support/SceneFixture.h"

namespace nj {
namespace {

// The menu's panels, and four coin labels of which the last two sit on hidden screens.
const char* const menuScene = R"({ "objects": [
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "id": "garage-panel", "name": "GaragePanel", "active": false, "children": [
      { "id": "coins-0", "name": "Coins0", "components": [ { "type": "Text", "fields": { "text": "0" } } ] },
      { "id": "coins-1", "name": "Coins1", "components": [ { "type": "Text", "fields": { "text": "0" } } ] } ] },
    { "id": "settings", "name": "Settings", "active": false, "components": [
      { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] } },
      { "type": "Image" } ] },
    { "id": "play-screen", "name": "PlayScreen", "active": false, "children": [
      { "id": "coins-2", "name": "Coins2", "components": [ { "type": "Text", "fields": { "text": "0" } } ] } ] },
    { "id": "win-panel", "name": "WinPanel", "active": false, "children": [
      { "id": "coins-3", "name": "Coins3", "components": [ { "type": "Text", "fields": { "text": "0" } } ] } ] } ] },
  { "id": "garage", "name": "Garage", "active": false },
  { "name": "Menu", "components": [ { "type": "MainMenu", "fields": {
      "garagePanel": "#garage-panel", "settingPanel": "#settings", "Garage": "#garage",
      "GamePlay": "#play-screen",
      "coinTexts": ["#coins-0", "#coins-1", "#coins-2", "#coins-3"] } } ] } ] })";

// The daily reward starts the count-up on its own component; this stands in for it.
class Caller : public Component {};

class MainMenuTest : public test::SceneFixture {
protected:
    MainMenuTest() { Prefs::use(&store); }
    ~MainMenuTest() override { Prefs::use(nullptr); }

    MainMenu& open() {
        load(menuScene);
        scene().createObject("Caller").addComponent<Caller>();
        step();
        return *MainMenu::instance;
    }
    SceneObject& object(const char* path) { return *scene().roots().front()->findChild(path); }
    std::vector<std::string> labels() {
        std::vector<std::string> out;
        for (const char* p : {"GaragePanel/Coins0", "GaragePanel/Coins1", "PlayScreen/Coins2", "WinPanel/Coins3"})
            out.push_back(object(p).getComponent<Text>()->text);
        return out;
    }
    Component& caller() { return *scene().find("Caller")->getComponent<Caller>(); }
    using Labels = std::vector<std::string>;

    PreferenceStore store;
};

TEST_F(MainMenuTest, FirstFrameSetsTheInstanceAndOpensOnTheGarage) {
    MainMenu& menu = open();
    EXPECT_EQ(MainMenu::instance.get(), &menu);
    EXPECT_TRUE(object("GaragePanel").activeSelf());
    EXPECT_TRUE(scene().find("Garage"));
}

TEST_F(MainMenuTest, BackKeyQuitsOnlyFromTheBareGarage) {
    struct BackCase {
        bool garage, settings; // panels open when Escape goes down
        bool quits;
    };
    // clang-format off
    const BackCase cases[] = {
        // garage  settings   quits
        {true,     false,     true },  // the bare garage: the game quits
        {true,     true,      false},  // the settings over it: left to the settings' close button
        {false,    true,      false},
        {false,    false,     false},  // neither: nothing happens
    };
    // clang-format on
    for (const auto& c : cases) {
        open();
        object("GaragePanel").setActive(c.garage);
        object("Settings").setActive(c.settings);
        Application::reset();
        Input::pushKeyDown(Key::Escape);
        step();
        SCOPED_TRACE(testing::Message() << "garage " << c.garage << ", settings " << c.settings);
        EXPECT_EQ(Application::quitRequested(), c.quits);
        EXPECT_EQ(object("Settings").activeSelf(), c.settings) << "the menu closes no panel itself";
    }
    Application::reset();
}

TEST_F(MainMenuTest, BackKeyHeldDownActsOnlyOnTheFrameItWentDown) {
    open();
    object("GaragePanel").setActive(true);
    Input::pushKeyDown(Key::Escape);
    step();
    EXPECT_TRUE(Application::quitRequested());
    Application::reset();
    step(); // still held, not pressed again
    EXPECT_FALSE(Application::quitRequested());
}

TEST_F(MainMenuTest, SettingsAndGarageButtonsOpenTheirPanels) {
    MainMenu& menu = open();
    object("GaragePanel").setActive(false);
    menu.openSettings();
    EXPECT_TRUE(object("Settings").activeSelf());
    menu.openGarage();
    EXPECT_TRUE(object("GaragePanel").activeSelf());
}

TEST_F(MainMenuTest, CountUpStoresAtOnceThenRaisesEveryLabelOneCoinAFrame) {
    Prefs::setInt("totalCoins", 120);
    MainMenu& menu = open();
    caller().startRoutine(menu.payAndCountUp(5, 0.001f));
    EXPECT_EQ(Prefs::getInt("totalCoins"), 125); // before any label moves
    EXPECT_EQ(labels(), (Labels{"121", "121", "121", "121"}));
    step();
    EXPECT_EQ(labels(), (Labels{"122", "122", "122", "122"})); // hidden screens too
    step(3);
    EXPECT_EQ(labels(), (Labels{"125", "125", "125", "125"}));
    step(3);
    EXPECT_EQ(labels()[0], "125");
}

TEST_F(MainMenuTest, CountUpNeverUndoesCoinsSpentOrAddedElsewhere) {
    Prefs::setInt("totalCoins", 300);
    MainMenu& menu = open();
    struct Case {
        int storedBefore; // the garage's doing since the menu read the balance
        int reward;
        int stored;
        const char* label;
    };
    // clang-format off
    const Case cases[] = {
        // stored before  reward  stored  last label
        {0,               25,     25,     "25"},   // a truck bought for 300: the reward does not refund it
        {100,             50,     150,    "150"},  // free coins: the 100 are kept
    };
    // clang-format on
    for (const auto& c : cases) {
        Prefs::setInt("totalCoins", c.storedBefore);
        caller().startRoutine(menu.payAndCountUp(c.reward, 0.001f));
        EXPECT_EQ(Prefs::getInt("totalCoins"), c.stored);
        step(c.reward + 1);
        EXPECT_EQ(labels()[1], c.label);
    }
}

TEST_F(MainMenuTest, OverlappingCountUpsStoreAndShowBoth) {
    Prefs::setInt("totalCoins", 10);
    MainMenu& menu = open();
    caller().startRoutine(menu.payAndCountUp(20, 0.001f));
    step(5); // the first is still counting
    caller().startRoutine(menu.payAndCountUp(30, 0.001f));
    EXPECT_EQ(Prefs::getInt("totalCoins"), 60);
    step(40);
    EXPECT_EQ(labels()[0], "60");
    EXPECT_EQ(Prefs::getInt("totalCoins"), 60);
}

TEST_F(MainMenuTest, CountUpOfNothingOrLessStoresTheSumAndLeavesTheLabels) {
    struct Case {
        int coins;
        int stored;
    };
    // clang-format off
    const Case cases[] = {
        // coins  stored
        {0,       40},
        {-15,     25},   // a negative count-up lowers the stored balance, as written
    };
    // clang-format on
    for (const auto& c : cases) {
        Prefs::setInt("totalCoins", 40);
        MainMenu& menu = open();
        caller().startRoutine(menu.payAndCountUp(c.coins, 0.001f));
        step(2);
        EXPECT_EQ(Prefs::getInt("totalCoins"), c.stored);
        EXPECT_EQ(labels(), (Labels{"0", "0", "0", "0"}));
    }
}

TEST_F(MainMenuTest, CountUpEndsQuietlyWhenTheMenuIsGone) {
    MainMenu& menu = open();
    caller().startRoutine(menu.payAndCountUp(100, 0.001f));
    scene().destroy(menu);
    step(5);
    EXPECT_FALSE(MainMenu::instance);
}

} // namespace
} // namespace nj
