// The store a crash test round starts from, drawn at random: a balance, the trucks owned, the
// daily slots claimed up to yesterday and the level to play. Every key a round's actions write
// is given a value, so what the store holds after the kill tells which of them happened.
#pragma once

#include <array>
#include <filesystem>
#include <random>
#include <string>

namespace nj {

struct PlaySeed {
    /// The phone's clock at the start of a round (`--clock`), and what the store says of it.
    static constexpr const char* clock = "06-15-2026/12:00:00";
    static constexpr int today = 6152026;     ///< "_date" of a wait begun on the clock's day
    static constexpr int yesterday = 6142026; ///< "_date" of the last claim before the round
    static constexpr const char* lastClaimTime = "10:00:00";
    static constexpr int trucks = 5;

    int coins = 0;
    std::array<bool, trucks> owned{true};
    int daysClaimed = 0; ///< 0 to 6: slot daysClaimed + 1 is on offer at the start
    int level = 0;       ///< also the theme's highest open level, so each win opens one more

    static PlaySeed random(std::mt19937& random);
    /// "_timer" as seeded: "" on a fresh cycle (the panel opens at once), else yesterday's claim.
    std::string timer() const { return daysClaimed == 0 ? "" : lastClaimTime; }
    int date() const { return daysClaimed == 0 ? 0 : yesterday; }

    /// Writes the seed over whatever `file` holds; false when the store reported trouble.
    bool write(const std::filesystem::path& file) const;
};

} // namespace nj
