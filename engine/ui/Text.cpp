/*
 * Breaks a label into rows, picks a whole pixel size that suits the rectangle, and adds one quad
 * per visible glyph to the draw list. draw() takes its font from resolvedFont() and its rows from
 * lines(), then places them by the alignment. Shadows are made last, as shifted copies of the
 * glyph quads already added.
 */
#include "engine/ui/Text.h"

#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <cmath>

namespace nj {
namespace {

// Indexed by row, then column, the reverse of the field order in TextAlign.
const char* const alignNames[3][3] = {
    {"top-left", "top", "top-right"}, {"left", "center", "right"}, {"bottom-left", "bottom", "bottom-right"}};

} // namespace

void FieldCodec<TextAlign>::read(const nlohmann::json& j, TextAlign& out, FieldContext& ctx) {
    if (j.is_string())
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                if (j.get<std::string>() == alignNames[r][c]) {
                    out = {c, r};
                    return;
                }
    ctx.fail(
        "expected an alignment: top-left, top, top-right, left, center, right, bottom-left, bottom or bottom-right");
}

// Row and column index the table unchecked, so both must be 0 to 2.
nlohmann::json FieldCodec<TextAlign>::write(const TextAlign& v) { return alignNames[v.row][v.column]; }

const Font* Text::resolvedFont() const {
    // Loads again only when the path has changed or there is no font yet, so game code can assign
    // `font` at any time.
    if (!font_ || loadedPath_ != font) {
        font_ = Font::load(font);
        loadedPath_ = font;
    }
    return font_.get();
}

std::vector<std::string> Text::lines(const Font& f, float size, float width) const {
    std::vector<std::string> out;
    std::string_view rest = text;
    // Runs once per paragraph. An empty text or a newline at the end still gives an empty row, so
    // there is always at least one.
    while (true) {
        const std::size_t nl = rest.find('\n');
        const std::string_view para = rest.substr(0, nl);
        if (!wrap) {
            out.emplace_back(para);
        } else {
            // Greedy: take words while they fit; a single long word gets a line of its own.
            std::string line;
            std::size_t i = 0;
            // The bound includes para.size(), so an empty paragraph makes one pass and a trailing
            // space yields a last empty word.
            while (i <= para.size()) {
                const std::size_t sp = std::min(para.find(' ', i), para.size());
                const std::string_view word = para.substr(i, sp - i);
                const std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
                // The first word of a row is taken without measuring; otherwise a word wider than
                // the rectangle would push out an empty row before it.
                if (!line.empty() && f.measure(candidate, size) > width) {
                    out.push_back(line);
                    line = std::string(word);
                } else {
                    line = candidate;
                }
                i = sp + 1;
            }
            out.push_back(line);
        }
        if (nl == std::string_view::npos) break;
        rest = rest.substr(nl + 1);
    }
    return out;
}

void Text::draw(const UiElement& at, UiDrawList& out) const {
    const Font* f = resolvedFont();
    if (!f || text.empty() || fontSize <= 0) return;
    const Rect r = at.rect;
    float size = fontSize * at.pixelsPerUnit.y;
    std::vector<std::string> rows = lines(*f, size, r.w);
    if (shrinkToFit) {
        float widest = 0;
        for (const auto& l : rows) widest = std::max(widest, f->measure(l, size));
        const float tall = f->lineHeight(size) * static_cast<float>(rows.size());
        // The tighter direction decides, and the text never grows: a row 250 wide in 200 gives
        // 0.8, so size 50 becomes 40. The rows keep the breaks found at the full size.
        const float fit = std::min({1.0f, widest > 0 ? r.w / widest : 1.0f, tall > 0 ? r.h / tall : 1.0f});
        if (fit < 1) size *= fit;
    }
    // Past this a glyph would not fit the atlas anyway; it also bounds what a broken size costs.
    constexpr float largest = 512;
    // Rounded to a whole number because the glyph atlas is asked for glyphs by integer size;
    // everything below measures with this size, not the unrounded one.
    const int pixelSize = static_cast<int>(std::lround(std::clamp(size, 1.0f, largest)));
    const float px = static_cast<float>(pixelSize);
    const float lineH = f->lineHeight(px);
    // Centre the ink of the block (ascent to descent), not the line gaps.
    const float block = lineH * static_cast<float>(rows.size() - 1) + f->ascent(px) + f->descent(px);
    // A block taller than the rectangle makes the middle case negative, so it spills equally above
    // and below.
    const float top = alignment.row == 0 ? r.y : alignment.row == 1 ? r.y + (r.h - block) * 0.5f : r.y + r.h - block;
    GlyphAtlas& atlas = GlyphAtlas::get();
    const Color c = tinted();
    // The list may already hold other elements' quads; this marks where the label's own begin.
    const std::size_t first = out.size();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto cps = decodeUtf8(rows[i]);
        const float w = f->measure(rows[i], px);
        float pen = alignment.column == 0 ? r.x : alignment.column == 1 ? r.x + (r.w - w) * 0.5f : r.x + r.w - w;
        pen = std::round(pen);
        const float baseline = std::round(top + f->ascent(px) + lineH * static_cast<float>(i));
        for (std::size_t k = 0; k < cps.size(); ++k) {
            const GlyphAtlas::Glyph& g = atlas.glyph(*f, pixelSize, cps[k]);
            // A glyph without texels adds no quad, but the pen still moves on below.
            if (g.texels.w > 0) {
                // Only the drawn position is rounded, while pen keeps its fraction so errors do
                // not add up: advances of 10.4 draw at 10, 21 and 31, not 10, 20 and 30.
                const Rect quad{std::round(pen) + g.offset.x, baseline + g.offset.y, g.pixels.x, g.pixels.y};
                out.push_back({UiQuad::Kind::Glyph, quad, c, 0, nullptr, g.texels});
            }
            pen += f->advance(cps[k], k + 1 < cps.size() ? cps[k + 1] : 0, px);
        }
    }
    if (shadowColor.a <= 0) return;
    // Every shadow goes under every face, so a shadow never darkens the letter before it.
    const Vec2 o = shadowOffset * at.pixelsPerUnit;
    // A separate copy is needed, as a vector cannot insert a range of its own elements into
    // itself.
    std::vector<UiQuad> shadows(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
    for (UiQuad& q : shadows) {
        q.rect.x += o.x;
        q.rect.y += o.y;
        // Takes only the alpha of the face colour, so the shadow fades with the label but keeps
        // its own hue.
        q.color = shadowColor * Color(1, 1, 1, c.a);
    }
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(first), shadows.begin(), shadows.end());
}

void Text::describe(TypeInfo<Text>& t) {
    describeGraphic(t);
    t.field("text", &Text::text);
    t.field("font", &Text::font);
    // The limit applies to the described field; code can still assign 0 or less, which is why
    // draw() checks too.
    t.field("fontSize", &Text::fontSize).above(0);
    t.field("alignment", &Text::alignment);
    t.field("wrap", &Text::wrap);
    t.field("shrinkToFit", &Text::shrinkToFit);
}

} // namespace nj
