// Histogram: how often each value occurred, for non-negative integers of any size (frame times
// in nanoseconds, draw calls, triangles), in a fixed table that never grows: a run of millions
// of frames keeps the same 35 kB and percentiles over all of them, not over a sample.
//
// Design note: values below 256 have a bucket each; above, every power of two is split into 128
// equal buckets, so a bucket spans less than 1/128 of the values it holds. A percentile is the
// bucket of the nearest rank, told as the largest value that bucket holds (never more than the
// largest sample): never below the true figure, at most 0.8 % above it. Values from 2^40 on
// (18 minutes in nanoseconds) share the last bucket; max() is kept exactly.
#pragma once

#include <array>
#include <cstdint>

namespace nj {

class Histogram {
public:
    void add(std::uint64_t value);
    std::uint64_t count() const { return count_; }
    std::uint64_t max() const { return max_; }
    /// The smallest value at least `share` (0..1) of the samples do not exceed, to the rule in
    /// the note above: 0 when there are none, max() for a share of 1.
    std::uint64_t percentile(double share) const;

private:
    static constexpr int subBucketBits = 7;     ///< 128 buckets per power of two
    static constexpr int largestShift = 40 - 8; ///< the shift of values just below 2^40
    static constexpr int buckets = (largestShift + 2) << subBucketBits;
    static int bucketOf(std::uint64_t value);
    static std::uint64_t largestIn(int bucket);

    std::array<std::uint64_t, buckets> counts_{};
    std::uint64_t count_ = 0, max_ = 0;
};

} // namespace nj
