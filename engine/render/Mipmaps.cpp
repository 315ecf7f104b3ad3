/*
 * Halves RGBA images by averaging blocks of texels, and counts the levels down to 1 x 1.
 */
#include "engine/render/Mipmaps.h"

#include <algorithm>

namespace nj {

std::vector<std::uint8_t> halveRgba(const std::uint8_t* rows, int width, int height) {
    // Odd sizes round down: a width of 5 gives 2 texels, made from columns 0 to 3.
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    std::vector<std::uint8_t> out(std::size_t(w) * std::size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        // A side of one texel has nothing to pair with: it is averaged with itself.
        const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < w; ++x) {
            const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
            const std::uint8_t* a = rows + (std::size_t(y0) * std::size_t(width) + std::size_t(x0)) * 4;
            const std::uint8_t* b = rows + (std::size_t(y0) * std::size_t(width) + std::size_t(x1)) * 4;
            const std::uint8_t* c = rows + (std::size_t(y1) * std::size_t(width) + std::size_t(x0)) * 4;
            const std::uint8_t* d = rows + (std::size_t(y1) * std::size_t(width) + std::size_t(x1)) * 4;
            std::uint8_t* o = out.data() + (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4;
            // The bytes are summed as int, so four times 255 does not overflow. Adding 2 rounds to
            // nearest: 1, 1, 2, 2 sum to 6, and 8 / 4 gives 2 rather than 1.
            for (int k = 0; k < 4; ++k) o[k] = std::uint8_t((a[k] + b[k] + c[k] + d[k] + 2) / 4);
        }
    }
    return out;
}

int mipLevels(int width, int height) {
    int levels = 1;
    // The longer side decides: 8 x 2 goes through 8, 4, 2 and 1, which makes 4 levels.
    for (int side = std::max(width, height); side > 1; side /= 2) ++levels;
    return levels;
}

} // namespace nj
