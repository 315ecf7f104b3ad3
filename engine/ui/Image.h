// Image: a filled rectangle of the UI, with rounded corners, or a sprite tinted by its colour.
// Panels, button faces, bars and icons are Images. Drawn in the UI pass after the 3D scene.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace nj {

class Image : public Graphic {
public:
    Sprite sprite;              ///< empty: a plain shape in `color`
    float cornerRadius = 0;     ///< canvas units; half the shorter side or more gives a pill or a circle
    bool preserveAspect = true; ///< a sprite keeps its proportions, centred in the rectangle

    void draw(const UiElement& at, UiDrawList& out) const override;

    static void describe(TypeInfo<Image>& t);
};

} // namespace nj
