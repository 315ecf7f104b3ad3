// The older truck panel. Truck numbers come from the scene's controls and the money from the
// store, which anyone can edit: a number outside the records does nothing, and a price below 0
// (a broken scene) never adds money.
#include "game/menus/PlayerSelection.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

namespace nj {
namespace {

// Truck 3 gives "UnlockPlayer3"; the bare "UnlockPlayer" that unlockAll writes is a separate key.
std::string unlockKey(int truck) { return "UnlockPlayer" + std::to_string(truck); }

Animator* animatorOf(SceneObject* o) { return o ? o->getComponent<Animator>() : nullptr; }

} // namespace

std::span<const PrefKeyRule> PlayerSelection::keyRules() {
    // Static because the returned span only points at the array and would dangle over a local one.
    static const PrefKeyRule rules[] = {
        {"PlayerMoney", PrefType::Int, 0, 2147483647},
        {"UnlockPlayer#", PrefType::Int, 0, 1},
        {"UnlockPlayer", PrefType::Int, 0, 7}, // 7: all trucks of the older panel
        {"SelectedPlayer", PrefType::Int, 0, 2147483647},
    };
    return rules;
}

void PlayerSelection::describe(TypeInfo<PlayerSelection>& t) {
    t.field("myPlayers", &PlayerSelection::myPlayers);
    t.field("AllPlayerData", &PlayerSelection::truckCards);
    t.action("CheckUnlockPlayer", &PlayerSelection::showUnlocked);
    t.action("StartThePlayer", &PlayerSelection::startWithTruck);
    t.action("SelectedTruck", &PlayerSelection::selectTruck);
    t.action("UnlockAll", &PlayerSelection::unlockAll);
    t.action("TryOnce", &PlayerSelection::tryTruckOnce);
}

void PlayerSelection::start() {
    // Runs before the selection is read below: after a trial it stores 0, and SelectedPlayer must
    // pick that up.
    checkTry();
    totalGameCash = Prefs::getInt("PlayerMoney", 0);
    UnlockPlayers = Prefs::getInt("UnlockPlayer", 0);
    SelectedPlayer = Prefs::getInt("SelectedPlayer", 0);
    for (const playerData& p : myPlayers)
        if (Text* price = p.playerPrice.get()) price->text = std::to_string(p.prices);
    // Must precede the loop, which reads this key back: on an empty store truck 0 would otherwise
    // count as locked and its animator would be switched off.
    Prefs::setInt(unlockKey(0), 1);
    for (int i = 0; i < int(myPlayers.size()); ++i) showUnlocked(i);
}

// Null, with a warning, for a number outside the records. The pointer goes into myPlayers, so
// resizing that vector invalidates it.
playerData* PlayerSelection::record(int truck) {
    if (truck >= 0 && truck < int(myPlayers.size())) return &myPlayers[std::size_t(truck)];
    Log::warn("PlayerSelection: no truck ", truck);
    return nullptr;
}

void PlayerSelection::runDisplay(int truck, bool on) {
    // Checked against truckCards itself, whose length may differ from myPlayers; a missing display
    // object or animator is passed over silently.
    SceneObject* shown = truck >= 0 && truck < int(truckCards.size()) ? truckCards[std::size_t(truck)].get() : nullptr;
    if (Animator* a = animatorOf(shown)) a->setEnabled(on);
}

void PlayerSelection::checkTry() {
    Log::info(Try ? "True" : "False");
    if (!Try) return;
    Prefs::setInt("SelectedPlayer", 0);
    Try = false;
}

// Works from the stored flag, where any value but 1 counts as locked. It hides the unlock button
// but does not bring it back.
void PlayerSelection::showUnlocked(int selectedPlayer) {
    playerData* p = record(selectedPlayer);
    if (!p) return;
    const bool unlocked = Prefs::getInt(unlockKey(selectedPlayer), 0) == 1;
    runDisplay(selectedPlayer, unlocked);
    if (unlocked)
        if (Button* unlock = p->unlockButton.get()) unlock->object().setActive(false);
}

void PlayerSelection::startWithTruck(int Playerno) {
    playerData* p = record(Playerno);
    if (!p) return;
    if (Text* price = p->playerPrice.get()) price->text = std::to_string(p->prices);
    // The money goes only with the truck it bought, taken from the balance as it is stored now.
    const Prefs::Transaction purchase;
    const int money = Prefs::getInt("PlayerMoney", 0);
    Prefs::setInt("PlayerMoney", money);
    const int price = p->prices;
    Button* unlock = p->unlockButton.get();
    // With 500 stored, a price of 600 plays "LowCoins" and leaves the 500 and the flag alone; a
    // price of 500 passes and leaves 0.
    if (price > money) {
        if (Animator* a = unlock ? unlock->getComponent<Animator>() : nullptr) a->Play("LowCoins");
        return;
    }
    runDisplay(Playerno, true);
    if (unlock) {
        unlock->object().setActive(false);
        if (Animator* a = unlock->getComponent<Animator>()) a->setEnabled(false);
    }
    Prefs::setInt("PlayerMoney", money - price);
    // Read back so that the field matches the store; the fallback is the same sum.
    totalGameCash = Prefs::getInt("PlayerMoney", money - price);
    Prefs::setInt(unlockKey(Playerno), 1);
}

void PlayerSelection::selectTruck(int arg) {
    Prefs::setInt("SelectedPlayer", arg);
    SelectedPlayer = Prefs::getInt("SelectedPlayer", 0);
}

void PlayerSelection::unlockAll() {
    for (int i = 0; i < int(myPlayers.size()); ++i) {
        runDisplay(i, true);
        Prefs::setInt("UnlockPlayer", 7);
        UnlockPlayers = Prefs::getInt("UnlockPlayer", 7);
    }
}

// Leaves the truck's unlock flag unwritten, so the next start shows a locked truck as locked
// again. Try is static and outlives this component, which is how that start's checkTry learns of
// the trial.
void PlayerSelection::tryTruckOnce(int arg) {
    Try = true;
    runDisplay(arg, true);
}

} // namespace nj
