// SpriteAtlas: every library sprite packed into one RGBA picture, with a block of white for flat
// shapes, so that the UI's panels, buttons and icons draw from one texture and the 2D drawing
// batches them together; only text (the glyph atlas) and run-time pictures break a batch.
// Packed once, on first use, in shelves with a gap that keeps mipmaps from bleeding.
#pragma once

#include "engine/platform/RgbaImage.h"
#include "engine/ui/Rect.h"

#include <map>

namespace nj {

class SpriteAtlas {
public:
    static const SpriteAtlas& get();

    const RgbaImage& image() const { return image_; }
    /// Where a library sprite sits (0..1), or nullptr for a picture that is not in the atlas.
    const Rect* find(const RgbaImage* sprite) const;
    /// The middle of the white block: flat shapes sample it.
    Rect white() const { return white_; }

private:
    SpriteAtlas();
    RgbaImage image_;
    std::map<const RgbaImage*, Rect> slots_;
    Rect white_;
};

} // namespace nj
