// How much memory this process holds, as the kernel counts it (resident pages). Used by the
// frame statistics and the soak runs; both read it rarely, so each call reads /proc afresh.
// In a browser the figure is the wasm heap's size, which only grows: now and peak are the same.
#pragma once

#include <cstdint>

namespace nj {

/// Bytes resident now; 0 where the figure cannot be read.
std::int64_t residentBytes();
/// The most bytes resident at any moment since the process started; 0 where it cannot be read.
std::int64_t peakResidentBytes();

} // namespace nj
