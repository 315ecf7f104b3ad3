/*
 * Draws a round's starting state from the caller's generator and writes it to the preference
 * store, which the game then plays from and StoreVerdict measures changes against.
 */
#include "tools/crashtest/PlaySeed.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/shell/CoinWallet.h"
#include "game/shell/StraightIntoPlay.h"
#include "game/shell/ThemeProgress.h"
#include "game/shell/Trucks.h"

namespace nj {

PlaySeed PlaySeed::random(std::mt19937& random) {
    // Balances that buy no truck, one, or several.
    static constexpr int balances[] = {0, 120, 180, 260, 400, 700, 1100};
    PlaySeed seed;
    seed.coins = balances[std::uniform_int_distribution<std::size_t>(0, std::size(balances) - 1)(random)];
    // Truck 0 stays owned through the field's initializer; each other truck is owned one time in
    // four.
    for (int i = 1; i < trucks; ++i) seed.owned[std::size_t(i)] = std::uniform_int_distribution<int>(0, 3)(random) == 0;
    seed.daysClaimed = std::uniform_int_distribution<int>(0, 6)(random);
    seed.level = std::uniform_int_distribution<int>(0, 6)(random);
    return seed;
}

bool PlaySeed::write(const std::filesystem::path& file) const {
    // Outlives the inner block, which ends the transaction and then the store, so the search below
    // also covers trouble logged while they close.
    LogCapture log;
    {
        PreferenceStore store(file);
        PreferenceStore::Transaction seed(store);
        store.setInt(CoinWallet::balanceKey, coins);
        store.setInt(ThemeProgress::levelKey, level);
        store.setInt(std::string(ThemeProgress::progressKeyPrefix) + "1", level);
        store.setInt(Trucks::selectedKey, 0);
        store.setInt(StraightIntoPlay::key, 0);
        for (int i = 1; i < trucks; ++i)
            store.setInt(Trucks::ownedKeyPrefix + std::to_string(i), owned[std::size_t(i)] ? 1 : 0);
        store.setInt("DayCount", daysClaimed);
        // Flags past daysClaimed are written as 0, since an earlier round may have left them at 1:
        // daysClaimed 2 gives 1100000.
        for (int day = 1; day <= 7; ++day) store.setInt("Day" + std::to_string(day), day <= daysClaimed ? 1 : 0);
        store.setString("_timer", timer());
        store.setInt("_date", date());
    }
    return !log.contains("Preferences:");
}

} // namespace nj
