// The shelf packer both atlases place their pictures with: boxes along a shelf, a new shelf
// below the tallest box so far, a gap round every box, and no spot for a box that can never fit.
#include "engine/ui/ShelfPacker.h"

#include <gtest/gtest.h>

namespace nj {
namespace {

TEST(ShelfPackerTest, LaysBoxesAlongShelvesWithAGapAndRefusesWhatNeverFits) {
    // A 20 x 16 atlas with a gap of 1.
    ShelfPacker packer(20, 16, 1);
    // clang-format off
    struct PackCase { int width, height; bool fits; int x, y, rowsNeeded; };
    const PackCase cases[] = {
        //  box       fits    x   y   rows
        {   8,  3,    true,   1,  1,  5  },   // the first box sits one gap in from the corner
        {   8,  5,    true,  10,  1,  7  },   // along the shelf: 10 + 8 + gap is exactly the width
        {   4,  2,    true,   1,  7,  10 },   // no room across: a new shelf under the tallest (5)
        {  18,  1,    true,   1, 10,  12 },   // that shelf is as tall as its own box (2), not the last shelf's
        {  19,  1,    false,  0,  0,  0  },   // wider than the atlas less its gaps
        {   3, 15,    false,  0,  0,  0  },   // taller than the largest atlas less its gaps
        {   0,  3,    false,  0,  0,  0  },   // nothing to place
        {  18, 14,    true,   1, 12,  27 },   // fits an empty atlas: the atlas decides (grow, refuse, start over)
    };
    // clang-format on
    for (const PackCase& c : cases) {
        const std::optional<ShelfPacker::Spot> spot = packer.find(c.width, c.height);
        ASSERT_EQ(spot.has_value(), c.fits) << c.width << " x " << c.height;
        if (!spot) continue;
        EXPECT_EQ(spot->x, c.x) << c.width << " x " << c.height;
        EXPECT_EQ(spot->y, c.y) << c.width << " x " << c.height;
        EXPECT_EQ(spot->rowsNeeded, c.rowsNeeded) << c.width << " x " << c.height;
        if (c.rowsNeeded <= 16) packer.take(*spot, c.width, c.height);
    }

    EXPECT_EQ(packer.find(18, 14)->y, 12) << "finding takes nothing";
    packer.clear();
    const ShelfPacker::Spot first = *packer.find(8, 3);
    EXPECT_EQ(first.x, 1);
    EXPECT_EQ(first.y, 1) << "cleared: the corner again";
}

} // namespace
} // namespace nj
