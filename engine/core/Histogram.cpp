#include "engine/core/Histogram.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace nj {

int Histogram::bucketOf(std::uint64_t value) {
    if (value < 256) return static_cast<int>(value);
    // The top eight bits (128..255) pick the bucket within the value's power of two.
    const int shift = std::bit_width(value) - 8;
    if (shift > largestShift) return buckets - 1;
    return (shift << subBucketBits) + static_cast<int>(value >> shift);
}

std::uint64_t Histogram::largestIn(int bucket) {
    if (bucket < 256) return static_cast<std::uint64_t>(bucket);
    const int shift = (bucket >> subBucketBits) - 1;
    const auto top = static_cast<std::uint64_t>(bucket - (shift << subBucketBits));
    return ((top + 1) << shift) - 1;
}

void Histogram::add(std::uint64_t value) {
    ++counts_[static_cast<std::size_t>(bucketOf(value))];
    ++count_;
    max_ = std::max(max_, value);
}

std::uint64_t Histogram::percentile(double share) const {
    if (count_ == 0) return 0;
    // Nearest rank: the sample at position ceil(share × count), counting from 1. The margin keeps
    // a product such as 0.07 × 100 = 7.000000000000001 from reaching for the next sample.
    const double wanted = std::ceil(std::clamp(share, 0.0, 1.0) * static_cast<double>(count_) - 1e-9);
    const std::uint64_t rank = std::clamp<std::uint64_t>(static_cast<std::uint64_t>(wanted), 1, count_);
    std::uint64_t seen = 0;
    for (int b = 0; b < buckets; ++b) {
        seen += counts_[static_cast<std::size_t>(b)];
        if (seen >= rank) return b == buckets - 1 ? max_ : std::min(largestIn(b), max_); // the last is open-ended
    }
    return max_;
}

} // namespace nj
