// Graphic: a UI element that draws (Image, Text). Its colour is the designer's; the state tint
// is set by a button or slider that uses it as its target graphic (pressed, disabled) and
// multiplies the colour. A graphic with raycastTarget takes pointer presses: the topmost one
// under the pointer wins, and passes the press to the nearest button or slider on its object
// or above it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiLayout.h"

namespace nj {

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};       ///< rgba 0..1
    bool raycastTarget = true;     ///< takes pointer presses (and blocks those behind it)
    Color shadowColor{0, 0, 0, 0}; ///< rgba 0..1 of the drop shadow; alpha 0 draws none
    Vec2 shadowOffset{0, 6};       ///< canvas units, x right, y down
    Color stateTint{1, 1, 1, 1};   ///< runtime: set by the selectable that targets this graphic

    Color tinted() const { return color * stateTint; }
    /// Appends this graphic's quads for its element on the window.
    virtual void draw(const UiElement& at, UiDrawList& out) const = 0;

    template <typename T> static void describeGraphic(TypeInfo<T>& t) {
        t.field("color", &Graphic::color);
        t.field("raycastTarget", &Graphic::raycastTarget);
        t.field("shadowColor", &Graphic::shadowColor);
        t.field("shadowOffset", &Graphic::shadowOffset);
    }
};

} // namespace nj
