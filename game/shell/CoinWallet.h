// CoinWallet: the player's coin balance. Every reader and writer of the stored balance goes
// through here, so the rules hold in one place: an add stops at the largest int, a spend takes
// the coins only when the balance holds them, and each change is one read and one write of the
// store inside a Prefs::Transaction: the caller's when one is open (a purchase's coins go with
// its truck, a win's with the next level), else its own. Either way the read is made under the
// store's write lock, so a balance another process committed is counted on, never written over. The stored value may be anything another build or a hand left
// there; it is read as it is and only ever moved by these calls.
#pragma once

#include "engine/prefs/PrefKeyRule.h"

#include <string_view>

namespace nj::CoinWallet {

inline constexpr std::string_view balanceKey = "totalCoins";
/// The balance key's rule: an int, 0 or more.
extern const PrefKeyRule keyRule;

/// The stored balance, coins; 0 while nothing is stored.
int balance();

/// Adds `coins` and returns the balance after it, saturated at the ends of int. A count below 0
/// takes coins away unchecked; a price goes through spend().
int add(int coins);

/// Takes `coins` (>= 0) when the balance holds them and returns true; otherwise the balance is
/// left alone and the answer is false.
bool spend(int coins);

/// Stores a balance of 0 when none is stored yet, so the first run has its key on file.
void open();

} // namespace nj::CoinWallet
