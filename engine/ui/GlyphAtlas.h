// GlyphAtlas: one coverage texture holding every glyph the UI has drawn, packed in shelves,
// keyed by font, pixel size and code point. Text asks it for glyphs while building the draw
// list; only the texels of new glyphs are uploaded again. It starts a few shelves tall and
// doubles its height as they fill, so a screen of a few words costs a few hundred kilobytes;
// when the tallest atlas is full it starts over (the next frame re-adds what is still shown).
// Glyphs say where they sit in texels: the draw turns that into 0..1 once the frame's text is in.
#pragma once

#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Rect.h"
#include "engine/ui/ShelfPacker.h"

#include <cstdint>
#include <map>
#include <tuple>

namespace nj {

class GlyphAtlas {
public:
    static constexpr int width = 2048;         ///< texels across
    static constexpr int firstHeight = 256;    ///< texels down at first
    static constexpr int largestHeight = 2048; ///< texels down at most

    struct Glyph {
        Rect texels; ///< where it sits in the atlas; empty for blank glyphs (space)
        Vec2 offset; ///< top left relative to the pen on the baseline, pixels
        Vec2 pixels; ///< width and height, pixels
    };

    static GlyphAtlas& get();
    /// The glyph of `codepoint` in `font` at `pixelSize` pixels per em, rasterised on first use.
    const Glyph& glyph(const Font& font, int pixelSize, std::uint32_t codepoint);

    /// White texels with the coverage as alpha; as tall as the shelves so far.
    const TexturePtr& texture() const { return texture_; }
    /// `texels` as 0..1 of the atlas as it is now.
    Rect uv(const Rect& texels) const;
    void clear();

private:
    GlyphAtlas();
    ShelfPacker packer_;
    TexturePtr texture_;
    std::map<std::tuple<const Font*, int, std::uint32_t>, Glyph> glyphs_;
};

} // namespace nj
