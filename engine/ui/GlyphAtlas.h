// GlyphAtlas: one texture-sized coverage image holding every glyph the UI has drawn, packed in
// shelves, keyed by font, pixel size and code point. Text asks it for glyphs while building the
// draw list; the renderer uploads the image again whenever `version` changes. When the atlas is
// full it starts over (the next frame re-adds what is still shown).
#pragma once

#include "engine/ui/Font.h"
#include "engine/ui/Rect.h"

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace nj {

class GlyphAtlas {
public:
    static constexpr int size = 2048; ///< pixels per side

    struct Glyph {
        Rect uv;     ///< 0..1 in the atlas; empty for blank glyphs (space)
        Vec2 offset; ///< top left relative to the pen on the baseline, pixels
        Vec2 pixels; ///< width and height, pixels
    };

    static GlyphAtlas& get();
    /// The glyph of `codepoint` in `font` at `pixelSize` pixels per em, rasterised on first use.
    const Glyph& glyph(const Font& font, int pixelSize, std::uint32_t codepoint);

    const std::vector<std::uint8_t>& coverage() const { return coverage_; } ///< size × size bytes
    std::uint64_t version() const { return version_; }                      ///< changes whenever coverage changes
    void clear();

private:
    GlyphAtlas();
    std::vector<std::uint8_t> coverage_;
    std::map<std::tuple<const Font*, int, std::uint32_t>, Glyph> glyphs_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    std::uint64_t version_ = 1;
};

} // namespace nj
