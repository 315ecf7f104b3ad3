// The one source of chance in the game. Seeded once (--seed N), so a headless run repeats exactly.
#pragma once

#include <cstdint>
#include <random>

namespace nj {

class Random {
public:
    static void seed(std::uint64_t seed) { engine() = std::mt19937_64(seed); }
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
};

} // namespace nj
