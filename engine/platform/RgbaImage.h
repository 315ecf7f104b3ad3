// A decoded picture as plain 8-bit RGBA pixels, rows top to bottom. The renderer makes textures
// from it; the platform layer hands it out without knowing about GL.
#pragma once

#include <cstdint>
#include <vector>

namespace nj {

struct RgbaImage {
    int width = 0;                    ///< pixels, >= 0
    int height = 0;                   ///< pixels, >= 0
    std::vector<std::uint8_t> pixels; ///< width * height * 4 bytes, or empty

    bool empty() const { return width == 0 || height == 0; }
};

} // namespace nj
