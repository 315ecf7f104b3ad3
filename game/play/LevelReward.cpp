// GameManager: the coins a won level pays. The balance is stored at once (CoinWallet), while the
// labels count the coins up after the win's camera shot (at once after a tap through it), and
// the win's coins fly to the coin bar when the win panel's animation says so.
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/effects/FlyingCoin.h"
#include "game/menus/MainMenu.h"
#include "game/play/GameManager.h"
#include "game/shell/CoinWallet.h"

#include <string>

namespace nj {

namespace {

constexpr float countUpDelay = 8;     ///< s from the win to the labels' count-up
constexpr float coinLifeSeconds = 2;  ///< s a win coin flies before it is gone, arrived or not
constexpr float coinRelease = 0.001f; ///< s between two coins released, or counted up: one a frame

} // namespace

Routine GameManager::payWin(int coins, float wait) {
    CoinWallet::add(coins);
    MainMenu* menu = MainMenu::instance.get();
    if (!menu) co_return;
    // The labels leave the coins out until their count-up, after the win's camera shot; a tap
    // through the win lands what is left at once.
    menu->holdBack(coins);
    const Weak<MainMenu> labels = menu;
    for (const double countFrom = Time::time() + countUpDelay; !skipToPanel_ && Time::time() < countFrom;)
        co_await nextFrame();
    for (; coins > 0 && !skipToPanel_; --coins) {
        if (MainMenu* m = labels.get()) m->showAtOnce(1);
        co_await waitSeconds(wait);
    }
    if (MainMenu* m = labels.get()) m->showAtOnce(coins);
}

Routine GameManager::releaseWinCoins() {
    // The routine runs on the hook's component; the coins are reached through handles.
    if (!views.winCoinSpawner) co_return;
    const Weak<SceneObject> bar = views.winCoinBar ? views.winCoinBar->child(0) : nullptr;
    std::vector<Weak<FlyingCoin>> coins;
    for (FlyingCoin* coin : views.winCoinSpawner->getComponentsInChildren<FlyingCoin>()) coins.emplace_back(coin);
    for (const auto& coin : coins) {
        if (FlyingCoin* c = coin.get()) {
            c->target = bar;
            c->lifetime = coinLifeSeconds;
            c->setEnabled(true);
        }
        co_await waitSeconds(coinRelease);
    }
}

void GameManager::doubleReward() {
    // The level's reward once more, once per won level; the panel's button goes grey with it.
    if (outcome_ != Outcome::Won || rewardDoubled_) return;
    rewardDoubled_ = true;
    if (Button* button = views.doubleRewardButton.get()) button->interactable = false;
    // The labels count the extra coins up too, beside the win's own count-up.
    if (MainMenu* menu = MainMenu::instance.get())
        startRoutine(menu->payAndCountUp(settings.winReward, coinRelease));
    else
        CoinWallet::add(settings.winReward);
}

} // namespace nj
