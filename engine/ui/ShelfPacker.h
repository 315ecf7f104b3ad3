// ShelfPacker: where the next box goes in an atlas packed in shelves. Boxes are laid left to
// right along a shelf as tall as its tallest box; one that does not fit across starts a new shelf
// below. A gap is kept round every box so filtering (and mipmaps) never reads a neighbour. The
// packer only does the arithmetic: the atlas decides whether to grow its texture to the rows a
// spot needs, to refuse the box, or to start over.
#pragma once

#include <optional>

namespace nj {

class ShelfPacker {
public:
    struct Spot {
        int x = 0, y = 0;   ///< top left of the box, texels
        int rowsNeeded = 0; ///< texels down the atlas must be to hold the box and its gap below
    };

    /// `width` and `largestHeight` in texels; `gap` texels kept round every box.
    ShelfPacker(int width, int largestHeight, int gap);

    /// Where a `width` x `height` box would go next; nothing for one that would not fit even in
    /// an empty atlas of the largest height. Changes nothing until take().
    std::optional<Spot> find(int width, int height) const;
    /// Takes `spot` (an answer of find() for the same box) for a `width` x `height` box.
    void take(const Spot& spot, int width, int height);
    /// Empty again, as at construction.
    void clear();

private:
    int width_, largestHeight_, gap_;
    int shelfX_, shelfY_, shelfHeight_ = 0;
};

} // namespace nj
