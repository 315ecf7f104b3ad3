// What the store holds after a round's kill, judged against the seed it started from. The file
// must pass SQLite's integrity check, and every action of the round must be in it whole or not at
// all; from what is there the verdict also tells which actions completed:
//
//   the claim      "DayCount" one up (0 after slot 7, all flags cleared), the slot's flag, the
//                  wait begun ("_timer" "Standby", or a time with today's "_date"); or none of it
//   a coin unlock  the truck's "unlockplayer" flag, and its price gone from the balance
//   a win          "level" and "finalLevel1" one up together, and the reward in the balance
//   the balance    the seed's, plus the claimed slot's coins (stored with the claim), minus the
//                  trucks bought, plus the wins' rewards
#pragma once

#include "tools/crashtest/GameEconomy.h"
#include "tools/crashtest/PlaySeed.h"

#include <filesystem>
#include <string>
#include <vector>

namespace nj {

struct StoreVerdict {
    std::string integrity;           ///< SQLite's integrity check: "ok", or what it found
    std::vector<std::string> halves; ///< one line for each half action found
    bool claimed = false;
    int bought = 0;
    int wins = 0;

    static StoreVerdict judge(const std::filesystem::path& file, const PlaySeed& seed, const GameEconomy& economy);
};

} // namespace nj
