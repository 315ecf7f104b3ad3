// What the game pays and charges, read from its content as the game reads it: each truck's price,
// each daily slot's coins, and a won level's reward. The crash test checks the balance with them.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace nj {

struct GameEconomy {
    std::vector<int> truckPrices; ///< coins, truck 0 first
    std::vector<int> dailyCoins;  ///< coins of slots 1 to 7
    int winCoins = 50;            ///< coins a won level pays

    /// Reads the garage's and the daily reward's templates; nothing, with `error` set, when they
    /// cannot be read.
    static std::optional<GameEconomy> fromContent(std::string& error);
};

} // namespace nj
