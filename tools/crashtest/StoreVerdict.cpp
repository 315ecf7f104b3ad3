/*
 * Opens the store a run left behind, checks its integrity, loads its table into a map and compares
 * that with the seed to tell which actions happened. The claim, the trucks bought and the wins are
 * worked out from their own keys first; the balance comes last because its expected value is built
 * from those three results. A mismatch adds a line to the findings and judging goes on, so one
 * torn action can be reported both by its own check and by the balance.
 */
#include "tools/crashtest/StoreVerdict.h"

#include "engine/prefs/SqliteHandles.h"

#include "game/shell/CoinWallet.h"
#include "game/shell/StraightIntoPlay.h"
#include "game/shell/ThemeProgress.h"
#include "game/shell/Trucks.h"

#include <cctype>
#include <map>
#include <variant>

namespace nj {
namespace {

using Row = std::variant<long long, double, std::string>;

/// Every row of the file's table, read over a connection of its own (a killed game's log is
/// recovered by it, as the next start would).
std::map<std::string, Row> readRows(sqlite3* db) {
    std::map<std::string, Row> rows;
    sqlite3_stmt* raw = nullptr;
    // With no rows every lookup in judge misses, so an unreadable table shows up as half actions
    // and does not pass for an untouched store.
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &raw, nullptr) != SQLITE_OK) return rows;
    SqliteStatement select(raw);
    while (sqlite3_step(raw) == SQLITE_ROW) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        switch (sqlite3_column_type(raw, 1)) {
        case SQLITE_INTEGER: rows[key] = sqlite3_column_int64(raw, 1); break;
        case SQLITE_FLOAT: rows[key] = sqlite3_column_double(raw, 1); break;
        // NULL comes back as a null pointer and is kept as an empty string.
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 1));
            rows[key] = std::string(text ? text : "");
        }
        }
    }
    return rows;
}

/// "HH:mm:ss" as the daily reward stores a time of day.
bool isTimeOfDay(const std::string& text) {
    // Only the shape is checked, not the ranges of hours, minutes and seconds.
    if (text.size() != 8 || text[2] != ':' || text[5] != ':') return false;
    for (std::size_t i : {0, 1, 3, 4, 6, 7})
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

std::string integrityOf(sqlite3* db) {
    std::string report;
    // SQLite calls the lambda once a result row, and returning 0 asks for the next; several
    // problems are joined with "; ", while a sound file gives the single row "ok".
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
            auto& text = *static_cast<std::string*>(out);
            text += (text.empty() ? "" : "; ") + std::string(values[0] ? values[0] : "");
            return 0;
        },
        &report, nullptr);
    // An empty report means the check itself did not run, so SQLite's error text takes its place
    // and cannot be mistaken for "ok".
    return report.empty() ? "no answer: " + std::string(sqlite3_errmsg(db)) : report;
}

} // namespace

StoreVerdict StoreVerdict::judge(const std::filesystem::path& file, const PlaySeed& seed, const GameEconomy& economy) {
    StoreVerdict v;
    sqlite3* raw = nullptr;
    // Recovering a killed game's log can need write access. Without the create flag a missing file
    // is not made, and the integrity report carries the error.
    sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    SqliteConnection db(raw);
    v.integrity = integrityOf(raw);
    const auto rows = readRows(raw);
    auto intOf = [&](const std::string& key) {
        auto it = rows.find(key);
        const long long* i = it == rows.end() ? nullptr : std::get_if<long long>(&it->second);
        // A missing key and a value of another type both give -1, which no seeded key holds, so
        // neither can match an expected value.
        return i ? *i : -1;
    };
    auto textOf = [&](const std::string& key) {
        auto it = rows.find(key);
        const std::string* s = it == rows.end() ? nullptr : std::get_if<std::string>(&it->second);
        return s ? *s : std::string("(none)");
    };
    auto flags = [&] {
        std::string f;
        for (int day = 1; day <= 7; ++day) f += std::to_string(intOf("Day" + std::to_string(day)));
        return f;
    };
    auto flagsUpTo = [](int days) {
        std::string f;
        for (int day = 1; day <= 7; ++day) f += day <= days ? '1' : '0';
        return f;
    };

    // The claim: all of it or none.
    const int slot = seed.daysClaimed + 1;
    // With daysClaimed 2 the slot is 3, and a whole claim leaves DayCount 3 and flags 1110000.
    // With daysClaimed 6 the slot is 7, and it leaves DayCount 0 and flags 0000000.
    const bool newCycle = slot == 7;
    const std::string timer = textOf("_timer");
    const bool untouched = intOf("DayCount") == seed.daysClaimed && flags() == flagsUpTo(seed.daysClaimed) &&
                           timer == seed.timer() && intOf("_date") == seed.date();
    // A time counts only if it differs from the seeded one and carries today's date; otherwise
    // yesterday's 10:00:00 would look like a new wait.
    const bool waitBegun =
        timer == "Standby" || (timer != seed.timer() && isTimeOfDay(timer) && intOf("_date") == PlaySeed::today);
    v.claimed = intOf("DayCount") == (newCycle ? 0 : slot) && flags() == flagsUpTo(newCycle ? 0 : slot) && waitBegun;
    if (!untouched && !v.claimed)
        v.halves.push_back("claim of slot " + std::to_string(slot) + ": DayCount " + std::to_string(intOf("DayCount")) +
                           ", Day1-7 " + flags() + ", _timer \"" + timer + "\", _date " +
                           std::to_string(intOf("_date")));

    // Unlocks: a truck owned stays owned; each one bought has cost its price.
    int spent = 0;
    for (int i = 1; i < PlaySeed::trucks; ++i) {
        const long long flag = intOf(std::string(Trucks::ownedKeyPrefix) + std::to_string(i));
        if (seed.owned[std::size_t(i)] && flag != 1)
            v.halves.push_back("truck " + std::to_string(i) + " owned lost its flag");
        if (!seed.owned[std::size_t(i)] && flag == 1) {
            ++v.bought;
            spent += i < int(economy.truckPrices.size()) ? economy.truckPrices[std::size_t(i)] : 0;
        }
    }
    // Truck 0 needs no flag, as the seed writes none for it; a missing selection reads as -1 and
    // is reported.
    const long long played = intOf(Trucks::selectedKey);
    if (played < 0 || played >= PlaySeed::trucks ||
        (played > 0 && intOf(std::string(Trucks::ownedKeyPrefix) + std::to_string(played)) != 1))
        v.halves.push_back("selectedPlayer " + std::to_string(played) + " is not a truck owned");

    // Wins: the next level and the theme's progress together.
    v.wins = int(intOf(ThemeProgress::levelKey) - seed.level);
    if (v.wins < 0 || intOf(std::string(ThemeProgress::progressKeyPrefix) + "1") != intOf(ThemeProgress::levelKey))
        v.halves.push_back("win: level " + std::to_string(intOf(ThemeProgress::levelKey)) + ", finalLevel1 " +
                           std::to_string(intOf(std::string(ThemeProgress::progressKeyPrefix) + "1")) + " from level " +
                           std::to_string(seed.level));

    // The balance.
    const long long base = seed.coins - spent + static_cast<long long>(v.wins) * economy.winCoins;
    const int slotCoins = slot <= int(economy.dailyCoins.size()) ? economy.dailyCoins[std::size_t(slot - 1)] : 0;
    const long long coins = intOf(std::string(CoinWallet::balanceKey));
    // The slot's coins are expected only after a whole claim, so coins paid without the rest of
    // the claim fail here as well.
    if (coins != base + (v.claimed ? slotCoins : 0)) {
        v.halves.push_back(
            "balance " + std::to_string(coins) + ": seeded " + std::to_string(seed.coins) + ", " +
            std::to_string(v.bought) + " trucks bought for " + std::to_string(spent) + ", " + std::to_string(v.wins) +
            " wins" +
            (v.claimed ? ", slot " + std::to_string(slot) + " claimed (" + std::to_string(slotCoins) + ")" : ""));
    }
    return v;
}

} // namespace nj
