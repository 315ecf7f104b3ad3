// The frame statistics' histogram: nearest-rank percentiles, exact below 256, and above that never
// below the true figure and at most 1/128 over it, whatever the spread of the samples.
#include "engine/core/Histogram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace nj {
namespace {

Histogram of(const std::vector<std::uint64_t>& samples) {
    Histogram h;
    for (std::uint64_t s : samples) h.add(s);
    return h;
}

std::vector<std::uint64_t> oneTo(std::uint64_t n) {
    std::vector<std::uint64_t> v;
    for (std::uint64_t i = 1; i <= n; ++i) v.push_back(i);
    return v;
}

TEST(HistogramTest, PercentilesTakeTheNearestRank) {
    struct Case {
        std::vector<std::uint64_t> samples;
        double share;
        std::uint64_t expected;
    };
    // clang-format off
    const Case cases[] = {
        // samples                share    value
        {{},                      0.5,     0},     // nothing recorded
        {{7},                     0.5,     7},
        {{7},                     0.99,    7},
        {oneTo(100),              0.5,     50},    // the 50th of 100
        {oneTo(100),              0.99,    99},
        {oneTo(100),              1.0,     100},   // the largest
        {oneTo(100),              0.0,     1},     // the smallest
        {oneTo(100),              0.07,    7},     // 0.07 × 100 is 7.000000000000001 in doubles
        {oneTo(101),              0.5,     51},    // ceil(50.5)
        {{3, 3, 3, 200},          0.75,    3},
        {{3, 3, 3, 200},          0.76,    200},
        {{0, 0, 0, 0},            0.99,    0},
        {{255, 256, 257},         0.34,    257},   // 256 and 257 share the first split bucket
        {{1'000'000},             0.5,     1'000'000},   // a lone sample caps its bucket
        {{1ull << 50, 1},         1.0,     1ull << 50},  // beyond the table's top, max stays exact
    };
    // clang-format on
    for (const Case& c : cases) {
        const Histogram h = of(c.samples);
        EXPECT_EQ(h.percentile(c.share), c.expected) << c.samples.size() << " samples, share " << c.share;
    }
}

TEST(HistogramTest, APercentileIsNeverBelowTheTrueOneAndAtMostOneIn128Over) {
    struct Case {
        const char* spread;
        std::uint64_t (*sample)(std::uint64_t i);
    };
    // clang-format off
    const Case cases[] = {
        // spread                     sample i of 20,000 (nanoseconds)
        {"even, 0 to 2 ms",           [](std::uint64_t i) { return i * 100; }},
        {"frames near 16.7 ms",       [](std::uint64_t i) { return 16'600'000 + (i * 7919) % 200'000; }},
        {"long tail",                 [](std::uint64_t i) { return std::uint64_t(std::pow(1.0007, double(i))); }},
        {"mostly fast, some stalls",  [](std::uint64_t i) { return i % 97 == 0 ? 40'000'000 + i : 90'000 + i % 500; }},
    };
    // clang-format on
    for (const Case& c : cases) {
        std::vector<std::uint64_t> samples;
        for (std::uint64_t i = 0; i < 20'000; ++i) samples.push_back(c.sample(i));
        const Histogram h = of(samples);
        std::sort(samples.begin(), samples.end());
        EXPECT_EQ(h.count(), samples.size());
        EXPECT_EQ(h.max(), samples.back()) << c.spread;
        for (double share : {0.01, 0.5, 0.9, 0.99, 0.999}) {
            const auto rank = std::size_t(std::ceil(share * double(samples.size()) - 1e-9));
            const std::uint64_t truth = samples[rank - 1];
            const std::uint64_t told = h.percentile(share);
            EXPECT_GE(told, truth) << c.spread << ", share " << share;
            EXPECT_LE(double(told), double(truth) * (1 + 1.0 / 128)) << c.spread << ", share " << share;
        }
    }
}

} // namespace
} // namespace nj
