// The garage. Every per-truck array, stand and camera comes from the scene and every count from
// the preference store, which anyone can edit: each index is checked before use, a stored truck
// that is not one of ours (or not unlocked) opens on truck 0, advert counts are held to what the
// truck can need, and coins never wrap.
#include "game/menus/PlayersUnlockController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/audio/Vibration.h"
#include "game/menus/MainMenu.h"
#include "game/services/AdsManager.h"
#include "game/services/InAppReviewScript.h"
#include "game/shell/CoinWallet.h"
#include "game/shell/SceneRefs.h"
#include "game/shell/StraightIntoPlay.h"
#include "game/shell/Trucks.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace nj {

namespace {

// Truck number to resource path; the stands beyond these reuse the last one loaded.
constexpr const char* truckPaths[] = {"Trucks/Hollisk", "Trucks/Velmund", "Trucks/Brakkor", "Trucks/Quorrin",
                                      "Trucks/Zendral"};
// Taken from the array, so a new path raises the count by itself; LoadTrucks and celebrate both
// run on it, now 5.
constexpr int truckCount = int(std::size(truckPaths));
constexpr int freeCoinsReward = 100;

// The number travels with the advert request, and the same number decides what is paid: 1 leads to
// TryTruck, 2 to WatchAdsToUnlockTruck, 3 to AddCoins.
enum RewardType { TryOnceReward = 1, UnlockAdvertReward = 2, FreeCoinsReward = 3 };

// Reads a scene-filled list that may be shorter than the row of trucks. With {0, 500}, index 1
// gives 500, while index 2 or -1 gives the fallback, so each caller picks the fallback that suits
// a missing entry.
int valueAt(const std::vector<int>& list, int i, int fallback = 0) {
    return i >= 0 && i < int(list.size()) ? list[std::size_t(i)] : fallback;
}

// Takes long long so that int values of any size fit; a label that is gone is skipped.
void write(const Weak<Text>& label, long long value) {
    if (Text* t = label.get()) t->text = std::to_string(value);
}

void click() { SoundManager::PlaySound(NameOfSounds::ButtonClick, 1); }

// The request goes through the scene's advert wrapper; without one there is nothing to ask.
// The reward is paid to the garage live when the video opens; one that opens after it is gone (a
// scene change in between) is dropped.
void requestVideo(int rewardType, void (PlayersUnlockController::*pay)()) {
    const auto payGarage = [rewardType, pay] {
        if (PlayersUnlockController* garage = PlayersUnlockController::instance.get())
            (garage->*pay)();
        else
            Log::info("PlayersUnlockController: reward type ", rewardType, " dropped: no garage is live");
    };
    if (AdsManager* ads = AdsManager::instance.get())
        ads->showRewardedVideo(rewardType, payGarage);
    else
        Log::warn("PlayersUnlockController: no advert wrapper to request reward type ", rewardType);
}

} // namespace

void PlayersUnlockController::describe(TypeInfo<PlayersUnlockController>& t) {
    t.field("playersArray", &PlayersUnlockController::trucks);
    t.field("playerUnlockPrice", &PlayersUnlockController::playerUnlockPrice).atLeast(0).atMost(1000000);
    t.field("playerUnlockStatus", &PlayersUnlockController::playerUnlockStatus);
    t.field("playerAdsAmount", &PlayersUnlockController::playerAdsAmount).atLeast(1).atMost(100);
    t.field("playerSelectionBtns", &PlayersUnlockController::playerSelectionBtns);
    t.field("unlockPriceTxt", &PlayersUnlockController::unlockPriceTxt);
    t.field("unlockBtn", &PlayersUnlockController::unlockBtn);
    t.field("playBtn", &PlayersUnlockController::playBtn);
    t.field("totalCoinsText", &PlayersUnlockController::totalCoinsText);
    t.field("NoOfAdsText", &PlayersUnlockController::advertsLeftText);
    t.field("lockedTruck", &PlayersUnlockController::lockedTruck);
    t.field("garageVcam", &PlayersUnlockController::garageVcam);
    t.field("playerPositions", &PlayersUnlockController::playerPositions);
    t.field("gamemanager", &PlayersUnlockController::gamemanager);
    t.field("PriceObject", &PlayersUnlockController::priceDisplay);
    t.field("lowCoinsNote", &PlayersUnlockController::lowCoinsNote);
    t.field("isGarageOpen", &PlayersUnlockController::isGarageOpen);
    t.field("ConfettiParticles", &PlayersUnlockController::confettiTemplate);
    t.action("ShowSelectedPlayer", &PlayersUnlockController::showTruck);
    t.action("UnLockBtnFunction", &PlayersUnlockController::buyShownTruck);
    t.action("TryOnceBtnListener", &PlayersUnlockController::askToTryTruck);
    t.action("WatchAdsToUnlockBtnListner", &PlayersUnlockController::askToWatchAdvertForUnlock);
    t.action("AddCoinsBtnListener", &PlayersUnlockController::askForFreeCoins);
    t.action("PlayTheGame", &PlayersUnlockController::startPlay);
    t.action("ShowNextPlayer", &PlayersUnlockController::showTruckWhenLoaded);
    t.action("TrucksMove", &PlayersUnlockController::moveTrucksToStands);
}

void PlayersUnlockController::awake() { instance = this; }

void PlayersUnlockController::start() {
    checkTry();
    if (MainMenu* menu = MainMenu::instance.get()) write(itemAt(menu->coinTexts, 1), MainMenu::shownBalance());
    CheckUnlockStatus();
    write(unlockPriceTxt, valueAt(playerUnlockPrice, shownTruck));
    startRoutine(LoadTrucks());
}

void PlayersUnlockController::checkTry() {
    if (!Try) return;
    Try = false;
    Trucks::select(0);
}

void PlayersUnlockController::CheckUnlockStatus() {
    if (playerUnlockStatus.size() < trucks.size()) playerUnlockStatus.resize(trucks.size(), 0);
    for (int i = 1; i < int(trucks.size()); ++i) {
        const bool unlocked = Trucks::owned(i);
        playerUnlockStatus[std::size_t(i)] = unlocked ? 1 : 0;
        if (!unlocked) continue;
        showCardUnlocked(i);
        showUnlockedButtons();
    }
}

Routine PlayersUnlockController::LoadTrucks() {
    co_await waitSeconds(0.2);
    for (int i = 0; i < int(playerPositions.size()); ++i) {
        SceneObject* stand = playerPositions[std::size_t(i)].get();
        if (!stand) {
            Log::warn("PlayersUnlockController: stand ", i, " is missing; no truck is loaded there");
            continue;
        }
        if (stand->childCount() > 0) continue;
        if (i < truckCount) {
            truckPath = truckPaths[i];
            co_await waitSeconds(0.1);
            // The wait may outlive the stand or the scene's menu.
            if (i == truckCount - 1)
                if (MainMenu* menu = MainMenu::instance.get()) show(menu->loadingPanel, false);
            stand = playerPositions[std::size_t(i)].get();
            if (!stand) continue;
        }
        SceneObject* truck = scene()->instantiate(truckPath, stand);
        if (!truck) continue;
        truck->transform().setPosition(stand->transform().position());
        truck->transform().setRotation(stand->transform().rotation());
        if (int(trucks.size()) <= i) trucks.resize(std::size_t(i) + 1);
        trucks[std::size_t(i)] = truck;
        if (VirtualCamera* cam = itemAt(garageVcam, i)) {
            cam->setFollow(&truck->transform());
            cam->setLookAt(&truck->transform());
        }
    }
    trucksLoaded = true;
    OnstartThings();
    // The request is used up together with the truck it hands to play.
    const Prefs::Transaction handOver;
    if (StraightIntoPlay::take()) {
        if (MainMenu* menu = MainMenu::instance.get()) {
            show(menu->garagePanel, false);
            show(menu->garageSet, false);
        }
        startPlay();
        co_return;
    }
    // PLAY pressed while the trucks loaded plays now; otherwise the garage is the player's, the
    // moment for a review asked for by an earlier win.
    if (playPending_)
        startPlay();
    else if (InAppReviewScript* review = InAppReviewScript::instance.get())
        review->requestIfDue();
}

void PlayersUnlockController::OnstartThings() {
    const Prefs::Transaction firstValues;
    CoinWallet::open();
    const bool stored = Trucks::selectionStored();
    shownTruck = stored ? Trucks::selected() : 0;
    // A stored truck we do not have, or one still locked (the game quit during a trial), plays
    // truck 0 instead of opening a locked truck for free.
    if (!truckUnlocked(shownTruck)) {
        if (stored) Log::info("PlayersUnlockController: stored truck ", shownTruck, " cannot be played; truck 0 plays");
        shownTruck = 0;
    }
    // Written back as an integer also when it was stored as something else; an unchanged value
    // costs nothing.
    Trucks::select(shownTruck);
    if (Text* price = unlockPriceTxt.get()) price->object().setActive(false);
    showUnlockedButtons();
    showSelection(shownTruck);
    showOwner(itemAt(garageVcam, shownTruck), true);
}

void PlayersUnlockController::showTruck(int index) {
    if (index == shownTruck) return;
    if (index < 0 || index >= truckTotal()) {
        Log::warn("PlayersUnlockController: no truck ", index, " to show");
        return;
    }
    shownTruck = index;
    show(lowCoinsNote, false);
    for (int i = 0; i < int(garageVcam.size()); ++i) showOwner(itemAt(garageVcam, i), false);
    showSelection(index);
    if (valueAt(playerUnlockStatus, shownTruck) == 1) {
        showUnlockedButtons();
        if (Text* price = unlockPriceTxt.get()) price->object().setActive(false);
        showOwner(itemAt(garageVcam, shownTruck), true);
        Trucks::own(shownTruck);
    } else {
        TotalAdsViewForUnlock = remainingAdverts(shownTruck);
        write(advertsLeftText, TotalAdsViewForUnlock);
        showOwner(itemAt(garageVcam, shownTruck), true);
        showLockedButtons();
    }
    write(unlockPriceTxt, valueAt(playerUnlockPrice, shownTruck));
}

void PlayersUnlockController::buyShownTruck() {
    const int price = valueAt(playerUnlockPrice, shownTruck, INT_MAX);
    // The coins go only with the truck they bought.
    const Prefs::Transaction purchase;
    if (!CoinWallet::spend(price)) {
        if (Animator* anim = priceDisplay ? priceDisplay->getComponent<Animator>() : nullptr) anim->Play("lowCoinAnim");
        show(lowCoinsNote, true);
        vibrate(HapticPattern::HeavyImpact);
        return;
    }
    write(totalCoinsText, MainMenu::shownBalance());
    show(unlockBtn, false);
    show(playBtn, true);
    markUnlocked(shownTruck);
    showCardUnlocked(shownTruck);
    if (MainMenu* menu = MainMenu::instance.get()) {
        showOwner(menu->tryOnce, false);
        showOwner(menu->watchAdsButton, false);
    }
    show(priceDisplay, false);
    vibrate(HapticPattern::Warning);
    celebrate();
    Trucks::own(shownTruck);
}

void PlayersUnlockController::askToTryTruck() {
    click();
    if (AdsManager::videoReachable()) requestVideo(TryOnceReward, &PlayersUnlockController::startTrial);
}

void PlayersUnlockController::askToWatchAdvertForUnlock() {
    click();
    if (AdsManager::videoReachable())
        requestVideo(UnlockAdvertReward, &PlayersUnlockController::countAdvertTowardsUnlock);
}

void PlayersUnlockController::askForFreeCoins() {
    if (AdsManager::videoReachable()) requestVideo(FreeCoinsReward, &PlayersUnlockController::payFreeCoins);
    if (MainMenu* menu = MainMenu::instance.get()) show(menu->freeCoinsPanel, false);
}

void PlayersUnlockController::startTrial() {
    Try = true;
    if (MainMenu* menu = MainMenu::instance.get()) showOwner(menu->tryOnce, false);
    show(unlockBtn, false);
    show(priceDisplay, false);
    show(playBtn, true);
}

void PlayersUnlockController::countAdvertTowardsUnlock() {
    // The count is taken down from what is stored now, and the unlock lands with its truck.
    const Prefs::Transaction unlock;
    const int remaining = remainingAdverts(shownTruck);
    if (remaining > 1) {
        Trucks::setAdvertsLeft(shownTruck, remaining - 1);
        TotalAdsViewForUnlock = remaining - 1;
        write(advertsLeftText, TotalAdsViewForUnlock);
        return;
    }
    show(playBtn, true);
    showCardUnlocked(shownTruck);
    if (MainMenu* menu = MainMenu::instance.get()) {
        showOwner(menu->watchAdsButton, false);
        showOwner(menu->tryOnce, false);
    }
    show(priceDisplay, false);
    show(unlockBtn, false);
    Trucks::own(shownTruck);
    Trucks::select(shownTruck);
    markUnlocked(shownTruck);
    celebrate();
}

void PlayersUnlockController::payFreeCoins() {
    CoinWallet::add(freeCoinsReward);
    write(totalCoinsText, MainMenu::shownBalance());
}

Routine PlayersUnlockController::showTruckWhenLoaded(int index) {
    co_await waitRealSeconds(0.1);
    show(itemAt(trucks, index), true);
    if (Button* card = itemAt(playerSelectionBtns, index))
        if (SceneObject* strip = card->object().parent()) show(strip->child(2), true);
}

void PlayersUnlockController::moveTrucksToStands() {
    MainMenu* menu = MainMenu::instance.get();
    if (!menu || !menu->garagePanel || !menu->garagePanel->activeInHierarchy()) return;
    for (const auto& truck : trucks)
        if (RigidBody* body = truck ? truck->getComponent<RigidBody>() : nullptr) body->setKinematic(true);
}

void PlayersUnlockController::startPlay() {
    // Level play takes the trucks from the stands: a press before they all stand would hand it
    // a half-filled garage.
    if (!trucksLoaded) {
        // Answered all the same: the button says so, and play starts once they stand.
        if (!playPending_) Log::info("PlayersUnlockController: play waits for the trucks to load");
        playPending_ = true;
        if (SceneObject* button = playBtn.get())
            if (SceneObject* label = button->findChild("Text"))
                if (Text* text = label->getComponent<Text>()) text->text = "LOADING";
        return;
    }
    playPending_ = false;
    vibrate(HapticPattern::LightImpact);
    Trucks::select(shownTruck);
    if (MainMenu* menu = MainMenu::instance.get()) show(menu->garageSet, false);
    show(gamemanager, true);
}

// The range test uses playersArray because playerUnlockStatus can be longer; a status entry
// without a truck must not count as playable.
bool PlayersUnlockController::truckUnlocked(int truck) const {
    return truck >= 0 && truck < truckTotal() && valueAt(playerUnlockStatus, truck) == 1;
}

int PlayersUnlockController::remainingAdverts(int truck) const {
    // The count only ever goes down from the truck's own number; anything outside 1 to that
    // number was not written by the game. At or below 1 the next advert unlocks.
    const int needed = valueAt(playerAdsAmount, truck, 1);
    return std::clamp(Trucks::advertsLeft(truck, needed), 1, needed);
}

void PlayersUnlockController::markUnlocked(int truck) {
    // Turned away before the cast to size_t, where a negative number would become a huge index.
    if (truck < 0) return;
    if (int(playerUnlockStatus.size()) <= truck) playerUnlockStatus.resize(std::size_t(truck) + 1, 0);
    playerUnlockStatus[std::size_t(truck)] = 1;
}

// Changes the card's look only; the status list and the stored key are the caller's task.
void PlayersUnlockController::showCardUnlocked(int truck) {
    Button* card = itemAt(playerSelectionBtns, truck);
    if (!card) return;
    show(card->object().findChild("Green"), true);
    show(card->object().findChild("Gray"), false);
    show(card->object().findChild("Lock"), false);
}

// Goes through every card, so the mark of the previous truck is cleared in the same pass.
void PlayersUnlockController::showSelection(int truck) {
    for (int i = 0; i < int(playerSelectionBtns.size()); ++i)
        if (Button* card = itemAt(playerSelectionBtns, i)) show(card->object().findChild("selected"), i == truck);
}

void PlayersUnlockController::showUnlockedButtons() {
    show(unlockBtn, false);
    show(priceDisplay, false);
    show(playBtn, true);
    if (MainMenu* menu = MainMenu::instance.get()) {
        showOwner(menu->tryOnce, false);
        showOwner(menu->watchAdsButton, false);
    }
}

void PlayersUnlockController::showLockedButtons() {
    show(unlockBtn, true);
    if (Text* price = unlockPriceTxt.get()) price->object().setActive(true);
    show(priceDisplay, true);
    show(playBtn, false);
    if (MainMenu* menu = MainMenu::instance.get()) {
        showOwner(menu->tryOnce, true);
        showOwner(menu->watchAdsButton, true);
    }
}

void PlayersUnlockController::celebrate() {
    // The whole row cheers, whichever truck was unlocked.
    for (int i = 0; i < truckCount; ++i) {
        SoundManager::PlaySound(NameOfSounds::PlayerUnlock, 1);
        SceneObject* truck = itemAt(trucks, i);
        if (!truck || confettiTemplate.empty()) continue;
        // Built under the truck, the burst starts where the truck stands; then it goes its own way
        // upright, so the truck can drive off without it.
        if (SceneObject* confetti = scene()->instantiate(confettiTemplate, truck)) {
            confetti->setParent(nullptr);
            confetti->transform().setRotation(Quat(1, 0, 0, 0));
        }
    }
}

} // namespace nj
