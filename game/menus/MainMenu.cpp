#include "game/menus/MainMenu.h"

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/SoundManager.h"
#include "game/menus/BackKey.h"
#include "game/menus/TimingCalibration.h"
#include "game/shell/CoinWallet.h"
#include "game/shell/SceneRefs.h"

#include <string>

namespace nj {
namespace {

void click() { SoundManager::PlaySound(NameOfSounds::ButtonClick, 1); }

} // namespace

void MainMenu::awake() { instance = this; }

void MainMenu::start() {
    SoundManager::PlaySound(NameOfSounds::MainMenu, 1);
    totalCoins = CoinWallet::balance();
    show(garagePanel, true);
    show(garageSet, true);
    if (levelsOnArrival) {
        // As the garage's LEVELS button opens it; its back button leads to the garage.
        levelsOnArrival = false;
        show(levelSelection, true);
        show(garagePanel, false);
    }
}

void MainMenu::update() {
    // The timing screen over the settings answers the back key itself.
    if (BackKey::pressed() && !TimingCalibration::open() && bareGarage()) Application::quit();
}

bool MainMenu::bareGarage() const {
    SceneObject* panel = garagePanel.get();
    if (!panel || !panel->activeInHierarchy() || !panel->scene()) return false;
    // Every panel over the garage (settings, daily reward, free coins, an advert, the loading
    // screen) covers the middle of the screen; the garage's own controls there do not count.
    const auto top = UiSystem::hit(*panel->scene(), Input::screenSize() * 0.5f);
    for (const SceneObject* o = top ? top->object : nullptr; o; o = o->parent())
        if (o == panel) return true;
    return !top;
}

void MainMenu::onStartPressed() { click(); }
void MainMenu::onButtonClick() { click(); }
void MainMenu::onCoinsPressed() { click(); }

void MainMenu::openGarage() {
    show(garagePanel, true);
    click();
}

void MainMenu::openSettings() {
    show(settingPanel, true);
    click();
}

Routine MainMenu::payAndCountUp(int coinsToAdd, float wait) {
    // The stored balance is the truth: the garage spends and adds coins behind the menu's back,
    // and another count-up may still be showing coins it has already stored. Counting on from a
    // stale running total would store that total and lose (or mint) the difference.
    int stored = 0;
    {
        const Prefs::Transaction paid;
        stored = CoinWallet::balance();
        CoinWallet::add(coinsToAdd);
    }
    return countUp(stored, coinsToAdd, wait);
}

Routine MainMenu::countUpStoredCoins(int coins, float wait) {
    return countUp(saturatingAdd(CoinWallet::balance(), -std::int64_t(coins)), coins, wait);
}

Routine MainMenu::countUp(int storedBefore, int coinsToAdd, float wait) {
    // The routine runs on the caller's component: reach the menu through a handle.
    Weak<MainMenu> self = this;
    totalCoins = storedBefore - coinsShowing;
    if (coinsToAdd > 0) coinsShowing += coinsToAdd;
    while (coinsToAdd > 0) {
        MainMenu* menu = self.get();
        if (!menu) co_return;
        ++menu->totalCoins;
        --menu->coinsShowing;
        --coinsToAdd;
        const std::string shown = std::to_string(menu->totalCoins);
        for (const auto& label : menu->coinTexts)
            if (Text* t = label.get()) t->text = shown;
        co_await waitSeconds(wait);
    }
}

void MainMenu::describe(TypeInfo<MainMenu>& t) {
    t.field("coinsBar", &MainMenu::coinsBar);
    t.field("FreeCoinsPanel", &MainMenu::freeCoinsPanel);
    t.field("garagePanel", &MainMenu::garagePanel);
    t.field("settingPanel", &MainMenu::settingPanel);
    t.field("Garage", &MainMenu::garageSet);
    t.field("GamePlay", &MainMenu::playScreen);
    t.field("TapToPlay", &MainMenu::tapToPlayPrompt);
    t.field("loadingPanel", &MainMenu::loadingPanel);
    t.field("coinTexts", &MainMenu::coinTexts);
    t.field("WatchAdToUnlock", &MainMenu::watchAdsButton);
    t.field("tryOnce", &MainMenu::tryOnce);
    t.field("dailyRewardPanel", &MainMenu::dailyRewardPanel);
    t.field("levelSelection", &MainMenu::levelSelection);
    t.action("StartBtn", &MainMenu::onStartPressed);
    t.action("BtnListner", &MainMenu::onButtonClick);
    t.action("TotalCoinBtn", &MainMenu::onCoinsPressed);
    t.action("GarageBtn", &MainMenu::openGarage);
    t.action("SettingBtn", &MainMenu::openSettings);
}

} // namespace nj
