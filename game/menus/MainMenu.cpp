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

#include <algorithm>
#include <string>

namespace nj {
namespace {

void click() { SoundManager::PlaySound(NameOfSounds::ButtonClick, 1); }

} // namespace

void MainMenu::awake() { instance = this; }

void MainMenu::start() {
    SoundManager::PlaySound(NameOfSounds::MainMenu, 1);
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
    if (BackKey::pressed() && !TimingCalibration::open() && bareGarage() && Application::playerMayQuit())
        Application::quit();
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

int MainMenu::shownBalance() {
    const MainMenu* menu = instance.get();
    return saturatingAdd(CoinWallet::balance(), menu ? -std::int64_t(menu->heldBack_) : 0);
}

void MainMenu::holdBack(int coins) {
    if (coins > 0) heldBack_ = saturatingAdd(heldBack_, coins);
}

Routine MainMenu::payAndCountUp(int coinsToAdd, float wait) {
    {
        const Prefs::Transaction paid;
        CoinWallet::add(coinsToAdd);
        holdBack(coinsToAdd);
    }
    return countUp(coinsToAdd, wait);
}

Routine MainMenu::countUpStoredCoins(int coins, float wait) {
    holdBack(coins);
    return countUp(coins, wait);
}

Routine MainMenu::countUp(int coins, float wait) {
    // The routine runs on the caller's component: reach the menu through a handle. The stored
    // balance is the truth: the garage spends and adds coins behind the menu's back, so each step
    // shows the wallet less what is still held back.
    Weak<MainMenu> self = this;
    for (; coins > 0; --coins) {
        MainMenu* menu = self.get();
        if (!menu) co_return;
        if (menu->heldBack_ > 0) --menu->heldBack_;
        const std::string shown = std::to_string(shownBalance());
        for (const auto& label : menu->coinTexts)
            if (Text* t = label.get()) t->text = shown;
        co_await waitSeconds(wait);
    }
}

void MainMenu::showAtOnce(int coins) {
    if (coins <= 0) return;
    heldBack_ = std::max(heldBack_ - coins, 0);
    const std::string shown = std::to_string(shownBalance());
    for (const auto& label : coinTexts)
        if (Text* t = label.get()) t->text = shown;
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
