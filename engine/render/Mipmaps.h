// Mipmaps: the smaller levels of an RGBA image, made on the CPU by averaging 2 x 2 texels. The
// renderer uploads them itself rather than asking the driver: a software GL builds its mipmap
// pass the first time it is asked (tens of milliseconds on the first frame), and an atlas that
// changes a region at a time needs only that region's levels made again.
#pragma once

#include <cstdint>
#include <vector>

namespace nj {

/// The next level of a `width` x `height` RGBA block: max(1, width / 2) x max(1, height / 2)
/// texels, each the rounded mean of the (up to) four it covers.
std::vector<std::uint8_t> halveRgba(const std::uint8_t* rows, int width, int height);

/// Levels a mipmapped texture of this size has, the full-size one included.
int mipLevels(int width, int height);

} // namespace nj
