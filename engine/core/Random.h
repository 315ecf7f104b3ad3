// The one source of chance in the game. Seeded once (--seed N), so a headless run repeats exactly.
//
// Chance that decides play (how long the needle rests before its swing) comes from a stream of
// its own, seeded with the same seed: nothing paced by frames (particles, scenery) draws from
// it, so the same seed gives the same play at any frame rate. A tool that proves a rule over
// every outcome of such a draw pins it to a point of its range.
#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace nj {

class Random {
public:
    static void seed(std::uint64_t seed) {
        engine() = std::mt19937_64(seed);
        playEngine() = std::mt19937_64(seed ^ playStream);
    }
    /// Uniform in [min, max).
    static float range(float min, float max) { return std::uniform_real_distribution<float>(min, max)(engine()); }
    /// Uniform integer in [min, max) (max exclusive); min when the range is empty.
    static int range(int min, int max) {
        return max <= min ? min : std::uniform_int_distribution<int>(min, max - 1)(engine());
    }
    static float value() { return range(0.0f, 1.0f); } ///< [0, 1)
    static std::mt19937_64& engine() {
        static std::mt19937_64 e(0x6e6a);
        return e;
    }

    /// A draw that decides play: uniform in [min, max], or the pinned point of it.
    static double playRange(double min, double max) {
        const double at = pinned() ? *pinned() : std::uniform_real_distribution<double>(0, 1)(playEngine());
        return min + (max - min) * at;
    }
    /// Every playRange from now on gives min + `fraction` (0..1) of its range; none draws again.
    static void pinPlay(std::optional<double> fraction) { pinned() = fraction; }

private:
    static constexpr std::uint64_t playStream = 0x706c6179; // keeps the two streams apart
    static std::mt19937_64& playEngine() {
        static std::mt19937_64 e(0x6e6a ^ playStream);
        return e;
    }
    static std::optional<double>& pinned() {
        static std::optional<double> fraction;
        return fraction;
    }
};

} // namespace nj
