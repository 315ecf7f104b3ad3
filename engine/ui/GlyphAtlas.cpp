/*
 * Rasterises each glyph once, finds it a spot with the packer, copies its coverage into the
 * texture and caches the result by key. The packer works to the largest height from the start,
 * while the texture grows only when a spot needs more rows. Cached glyphs keep texel positions,
 * which growth leaves valid.
 */
#include "engine/ui/GlyphAtlas.h"

#include "engine/core/Log.h"

namespace nj {
namespace {

constexpr int gap = 1; ///< texels between glyphs, so linear filtering does not bleed neighbours in

} // namespace

GlyphAtlas& GlyphAtlas::get() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::GlyphAtlas()
    : packer_(width, largestHeight, gap),
      texture_(Texture::fromAlpha(width, firstHeight, std::vector<std::uint8_t>(std::size_t(width) * firstHeight, 0))) {
    texture_->setRepeat(false);
}

// References returned by glyph() dangle after this.
void GlyphAtlas::clear() {
    texture_->setPixels(width, firstHeight, std::vector<std::uint8_t>(std::size_t(width) * firstHeight, 0));
    glyphs_.clear();
    packer_.clear();
}

// Depends on the current height: row 128 is 0.5 at 256 texels but 0.25 at 512, so convert after
// the last glyph() call.
Rect GlyphAtlas::uv(const Rect& texels) const {
    const float u = 1.0f / float(texture_->width()), v = 1.0f / float(texture_->height());
    return {texels.x * u, texels.y * v, texels.w * u, texels.h * v};
}

const GlyphAtlas::Glyph& GlyphAtlas::glyph(const Font& font, int pixelSize, std::uint32_t codepoint) {
    const auto key = std::make_tuple(&font, pixelSize, codepoint);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    const Font::Bitmap b = font.rasterize(codepoint, static_cast<float>(pixelSize));
    Glyph g{{0, 0, 0, 0}, b.offset, {static_cast<float>(b.width), static_cast<float>(b.height)}};
    std::optional<ShelfPacker::Spot> spot = packer_.find(b.width, b.height);
    if (spot && spot->rowsNeeded > largestHeight) {
        Log::warn("glyph atlas full: starting over");
        clear();
        spot = packer_.find(b.width, b.height);
    }
    // Without a spot the glyph is still cached, with empty texels.
    if (spot) {
        // For 600 rows, 256 doubles to 512, then 1024.
        int height = texture_->height();
        while (spot->rowsNeeded > height) height *= 2;
        if (height != texture_->height()) texture_->resize(width, height);
        texture_->write(spot->x, spot->y, b.width, b.height, b.alpha.data());
        packer_.take(*spot, b.width, b.height);
        g.texels = {static_cast<float>(spot->x), static_cast<float>(spot->y), static_cast<float>(b.width),
                    static_cast<float>(b.height)};
    }
    return glyphs_.emplace(key, g).first->second;
}

} // namespace nj
