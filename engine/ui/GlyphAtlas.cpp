/*
 * Rasterises glyphs on first request and packs them left to right on shelves in one texture. A
 * lookup that misses places the bitmap at the shelf cursor, opening a new shelf, growing the
 * texture or clearing it when space runs out. Clearing resets the map and cursor together, so
 * texels taken before it no longer apply.
 */
#include "engine/ui/GlyphAtlas.h"

#include "engine/core/Log.h"

namespace nj {

GlyphAtlas& GlyphAtlas::get() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::GlyphAtlas()
    : texture_(Texture::fromAlpha(width, firstHeight, std::vector<std::uint8_t>(std::size_t(width) * firstHeight, 0))) {
    texture_->setRepeat(false);
}

void GlyphAtlas::clear() {
    texture_->setPixels(width, firstHeight, std::vector<std::uint8_t>(std::size_t(width) * firstHeight, 0));
    glyphs_.clear();
    shelfX_ = shelfY_ = 1;
    shelfHeight_ = 0;
}

Rect GlyphAtlas::uv(const Rect& texels) const {
    const float u = 1.0f / float(texture_->width()), v = 1.0f / float(texture_->height());
    return {texels.x * u, texels.y * v, texels.w * u, texels.h * v};
}

const GlyphAtlas::Glyph& GlyphAtlas::glyph(const Font& font, int pixelSize, std::uint32_t codepoint) {
    const auto key = std::make_tuple(&font, pixelSize, codepoint);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    const Font::Bitmap b = font.rasterize(codepoint, static_cast<float>(pixelSize));
    Glyph g{{0, 0, 0, 0}, b.offset, {static_cast<float>(b.width), static_cast<float>(b.height)}};
    // Blank or oversized glyphs skip the packing and are cached with empty texels.
    if (b.width > 0 && b.width + 2 < width && b.height + 2 < largestHeight) {
        // One pixel of gap keeps linear filtering from bleeding neighbours in.
        if (shelfX_ + b.width + 1 > width) {
            shelfX_ = 1;
            shelfY_ += shelfHeight_ + 1;
            shelfHeight_ = 0;
        }
        // A 20-texel glyph at shelfY_ 250 needs 271 rows, so 256 doubles to 512.
        int height = texture_->height();
        while (shelfY_ + b.height + 1 > height && height < largestHeight) height *= 2;
        if (shelfY_ + b.height + 1 > height) {
            Log::warn("glyph atlas full: starting over");
            // The cursor is back at 1, 1, where the size test above guarantees a fit.
            clear();
        } else if (height != texture_->height()) {
            texture_->resize(width, height);
        }
        texture_->write(shelfX_, shelfY_, b.width, b.height, b.alpha.data());
        g.texels = {static_cast<float>(shelfX_), static_cast<float>(shelfY_), static_cast<float>(b.width),
                    static_cast<float>(b.height)};
        shelfX_ += b.width + 1;
        shelfHeight_ = std::max(shelfHeight_, b.height);
    }
    // Map nodes do not move, so the reference holds until clear(), which a later call may trigger.
    return glyphs_.emplace(key, g).first->second;
}

} // namespace nj
