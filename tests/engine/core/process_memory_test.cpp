/*
 * Checks that the process memory figures rise once a large block is written, and that the peak is
 * no lower than the current figure.
 */
#include "engine/core/ProcessMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace nj {
namespace {

TEST(ProcessMemoryTest, TouchedPagesRaiseTheResidentAndPeakFigures) {
    const std::int64_t before = residentBytes();
    ASSERT_GT(before, 0);
    constexpr std::size_t size = 64 << 20;
    auto block = std::make_unique<char[]>(size);
    std::memset(block.get(), 1, size); // resident only once written
    // Half of the 64 MiB is enough, leaving room for other pages being released.
    EXPECT_GT(residentBytes(), before + static_cast<std::int64_t>(size / 2));
    EXPECT_GE(peakResidentBytes(), residentBytes());
}

} // namespace
} // namespace nj
