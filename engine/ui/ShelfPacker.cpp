/*
 * Places boxes left to right on shelves: find() computes the next spot without moving anything,
 * and take() then advances the cursor past it.
 */
#include "engine/ui/ShelfPacker.h"

#include <algorithm>

namespace nj {

ShelfPacker::ShelfPacker(int width, int largestHeight, int gap)
    : width_(width), largestHeight_(largestHeight), gap_(gap), shelfX_(gap), shelfY_(gap) {}

std::optional<ShelfPacker::Spot> ShelfPacker::find(int width, int height) const {
    // A gap on both sides must fit: with width 1024 and gap 6 the widest box is 1012.
    if (width <= 0 || height <= 0 || gap_ + width + gap_ > width_ || gap_ + height + gap_ > largestHeight_)
        return std::nullopt;
    Spot spot{shelfX_, shelfY_, 0};
    if (spot.x + width + gap_ > width_) {
        spot.x = gap_;
        spot.y += shelfHeight_ + gap_;
    }
    // May exceed largestHeight_ once the shelves fill up; the caller compares it.
    spot.rowsNeeded = spot.y + height + gap_;
    return spot;
}

void ShelfPacker::take(const Spot& spot, int width, int height) {
    // A spot on a new shelf starts that shelf's height afresh.
    if (spot.y != shelfY_) shelfHeight_ = 0;
    shelfX_ = spot.x + width + gap_;
    shelfY_ = spot.y;
    shelfHeight_ = std::max(shelfHeight_, height);
}

void ShelfPacker::clear() {
    shelfX_ = shelfY_ = gap_;
    shelfHeight_ = 0;
}

} // namespace nj
