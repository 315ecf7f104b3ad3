// The synthesiser's only source of chance: a seeded xoshiro256** generator, so that the same
// seed gives the same clips byte for byte on every build (std:: distributions are not portable).
#pragma once

#include <cstdint>

namespace nj::synth {

class Random {
public:
    explicit Random(std::uint64_t seed) {
        // splitmix64 spreads a small seed over the whole state.
        for (auto& word : state_) {
            seed += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
    }

    std::uint64_t next() {
        const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = rotl(state_[3], 45);
        return result;
    }

    /// Uniform in [0, 1).
    double uniform() { return double(next() >> 11) * 0x1.0p-53; }
    /// Uniform in [lo, hi).
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    /// White noise sample, uniform in [-1, 1).
    float noise() { return float(2.0 * uniform() - 1.0); }
    /// Uniform integer in [0, n).
    int below(int n) { return int(uniform() * n); }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t state_[4] = {};
};

} // namespace nj::synth
