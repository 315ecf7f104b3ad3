// Text: a label of the UI in a TrueType font: size in canvas units, colour, alignment inside its
// rectangle, optional word wrap, and shrinking to fit so that a long label never spills over
// its neighbours. Game code sets `text` (coin balances, prices); drawn in the UI pass.
#pragma once

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <string>
#include <vector>

namespace nj {

/// Where text sits in its rectangle. In scene files: "top-left", "top", "top-right", "left",
/// "center", "right", "bottom-left", "bottom", "bottom-right".
struct TextAlign {
    int column = 1; ///< 0 left, 1 centre, 2 right
    int row = 1;    ///< 0 top, 1 middle, 2 bottom
    bool operator==(const TextAlign&) const = default;
};

template <> struct FieldCodec<TextAlign> {
    static void read(const nlohmann::json& j, TextAlign& out, FieldContext& ctx);
    static nlohmann::json write(const TextAlign& v);
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;                          ///< UTF-8
    std::string font = "Fonts/Lato-Black.ttf"; ///< resource path of a TrueType font
    float fontSize = 48;                       ///< canvas units per em
    TextAlign alignment;
    bool wrap = false;       ///< break lines at spaces to fit the width
    bool shrinkToFit = true; ///< scale the size down when the widest line is wider than the rectangle

    void draw(const UiElement& at, UiDrawList& out) const override;
    /// The lines as drawn at `size` pixels per em in `width` pixels.
    std::vector<std::string> lines(const Font& f, float size, float width) const;

    static void describe(TypeInfo<Text>& t);

private:
    const Font* resolvedFont() const;
    mutable std::shared_ptr<Font> font_;
    mutable std::string loadedPath_;
};

} // namespace nj
