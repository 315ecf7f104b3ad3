// RectTransform: where a UI element sits inside its parent's rectangle. Anchors are fractions of
// the parent rectangle (0,0 top left, 1,1 bottom right); equal anchors pin the element to a
// point, different ones stretch it with the parent. The pivot is the point of the element that
// sits at the anchor plus the object's local position (x right, y down, canvas units); `size`
// is added to the anchored span. The object's local scale scales the element and everything
// below it about the pivot, so animation clips can pulse a button through the transform.
// An object without a RectTransform fills its parent.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Rect.h"

namespace nj {

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f}; ///< fraction of the parent, 0..1 each
    Vec2 anchorMax{0.5f, 0.5f}; ///< fraction of the parent, >= anchorMin
    Vec2 pivot{0.5f, 0.5f};     ///< fraction of this element, 0..1 each
    Vec2 size{100, 100};        ///< canvas units added to the anchored span; may be negative when stretched

    /// This element's rectangle inside `parent`, before any scale.
    Rect layout(const Rect& parent) const;

    static void describe(TypeInfo<RectTransform>& t);
};

} // namespace nj
