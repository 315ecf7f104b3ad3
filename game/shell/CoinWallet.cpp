/*
 * Keeps the coin count in Prefs under one key; add and spend open their transaction before
 * reading, so the read and the write belong together.
 */
#include "game/shell/CoinWallet.h"

#include "engine/core/Math.h"
#include "engine/prefs/Prefs.h"

namespace nj::CoinWallet {
const PrefKeyRule keyRule{balanceKey, PrefType::Int, 0, 2147483647};

int balance() { return Prefs::getInt(balanceKey, 0); }

int add(int coins) {
    const Prefs::Transaction change;
    const int after = saturatingAdd(balance(), coins);
    Prefs::setInt(balanceKey, after);
    return after;
}

bool spend(int coins) {
    const Prefs::Transaction change;
    const int before = balance();
    // Subtracting a negative price would add coins.
    if (coins < 0 || before < coins) return false;
    Prefs::setInt(balanceKey, before - coins);
    return true;
}

void open() {
    if (!Prefs::hasKey(balanceKey)) Prefs::setInt(balanceKey, 0);
}

} // namespace nj::CoinWallet
