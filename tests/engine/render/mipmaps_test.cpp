// Mipmaps made on the CPU: each texel the rounded mean of the four above it, odd and thin sides
// averaged with themselves.
#include "engine/render/Mipmaps.h"

#include <gtest/gtest.h>

namespace nj {
namespace {

std::vector<std::uint8_t> grey(std::initializer_list<std::uint8_t> values) {
    std::vector<std::uint8_t> rgba;
    for (std::uint8_t v : values) rgba.insert(rgba.end(), {v, v, v, 255});
    return rgba;
}

TEST(MipmapsTest, HalvesByAveragingTwoByTwo) {
    struct Case {
        int width, height;
        std::vector<std::uint8_t> rows, half;
    };
    // clang-format off
    const Case cases[] = {
        //  size    texels                         next level
        {   2, 2,   grey({0, 100, 40, 200}),       grey({85})       },   // (0 + 100 + 40 + 200 + 2) / 4
        {   4, 1,   grey({10, 20, 30, 41}),        grey({15, 36})   },   // a row of one pairs with itself
        {   3, 2,   grey({0, 4, 8, 0, 4, 8}),      grey({2})        },   // the odd last column is dropped
        {   1, 1,   grey({7}),                     grey({7})        },   // the last level stays one texel
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(halveRgba(c.rows.data(), c.width, c.height), c.half) << c.width << " x " << c.height;
}

TEST(MipmapsTest, LevelsDownToOneTexel) {
    EXPECT_EQ(mipLevels(1, 1), 1);
    EXPECT_EQ(mipLevels(256, 256), 9);
    EXPECT_EQ(mipLevels(1024, 256), 11);
    EXPECT_EQ(mipLevels(5, 3), 3); // 5x3, 2x1, 1x1
}

} // namespace
} // namespace nj
