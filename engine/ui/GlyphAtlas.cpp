#include "engine/ui/GlyphAtlas.h"

#include "engine/core/Log.h"

namespace nj {

GlyphAtlas& GlyphAtlas::get() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::GlyphAtlas() : coverage_(static_cast<std::size_t>(size) * size, 0) {}

void GlyphAtlas::clear() {
    std::fill(coverage_.begin(), coverage_.end(), 0);
    glyphs_.clear();
    shelfX_ = shelfY_ = 1;
    shelfHeight_ = 0;
    ++version_;
}

const GlyphAtlas::Glyph& GlyphAtlas::glyph(const Font& font, int pixelSize, std::uint32_t codepoint) {
    const auto key = std::make_tuple(&font, pixelSize, codepoint);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    const Font::Bitmap b = font.rasterize(codepoint, static_cast<float>(pixelSize));
    Glyph g{{0, 0, 0, 0}, b.offset, {static_cast<float>(b.width), static_cast<float>(b.height)}};
    if (b.width > 0 && b.width + 2 < size && b.height + 2 < size) {
        // One pixel of gap keeps linear filtering from bleeding neighbours in.
        if (shelfX_ + b.width + 1 > size) {
            shelfX_ = 1;
            shelfY_ += shelfHeight_ + 1;
            shelfHeight_ = 0;
        }
        if (shelfY_ + b.height + 1 > size) {
            Log::warn("glyph atlas full: starting over");
            clear();
        }
        for (int y = 0; y < b.height; ++y)
            std::copy_n(b.alpha.begin() + y * b.width, b.width,
                        coverage_.begin() + static_cast<std::ptrdiff_t>((shelfY_ + y) * size + shelfX_));
        const float inv = 1.0f / size;
        g.uv = {static_cast<float>(shelfX_) * inv, static_cast<float>(shelfY_) * inv, static_cast<float>(b.width) * inv,
                static_cast<float>(b.height) * inv};
        shelfX_ += b.width + 1;
        shelfHeight_ = std::max(shelfHeight_, b.height);
        ++version_;
    }
    return glyphs_.emplace(key, g).first->second;
}

} // namespace nj
