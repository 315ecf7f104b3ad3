/*
 * Turns an Image into one quad, or two with a shadow, in window pixels. The rectangle is first
 * fitted to the picture, then the quad is rotated, and the shadow is copied from the finished
 * face.
 */
#include "engine/ui/Image.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/RgbaImage.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace nj {

namespace {

/// An image turns with its own object's rotation about z (positive: counter-clockwise on the
/// screen, as the needle of a meter reads), about its pivot. Only the picture turns: children
/// and the press area stay upright.
void turn(const UiElement& at, UiQuad& q) {
    if (!at.object || q.rect.w <= 0 || q.rect.h <= 0) return;
    const float z = at.object->transform().localEulerAngles().z;
    if (z == 0) return;
    // The quad turns the opposite way: 30 becomes -30, and 350 becomes 10.
    q.rotation = z > 180 ? 360 - z : -z;
    const RectTransform* rt = at.object->getComponent<RectTransform>();
    const Vec2 pivot = rt ? rt->pivot : Vec2(0.5f, 0.5f);
    const Vec2 point = {at.rect.x + at.rect.w * pivot.x, at.rect.y + at.rect.h * pivot.y};
    // The pivot is restated as a fraction of the drawn quad, which may be smaller than the
    // element: point 50 on a quad from 50 to 150 gives 0.
    q.pivot = {(point.x - q.rect.x) / q.rect.w, (point.y - q.rect.y) / q.rect.h};
}

} // namespace

void Image::draw(const UiElement& at, UiDrawList& out) const {
    Rect r = at.rect;
    const RgbaImage* picture = sprite.image();
    if (picture && preserveAspect && picture->height > 0 && r.h > 0) {
        const float aspect = static_cast<float>(picture->width) / static_cast<float>(picture->height);
        // A square picture in a 200×100 rectangle gets w = min(200, 100) = 100, centred 50 from
        // the left.
        const float w = std::min(r.w, r.h * aspect), h = w / aspect;
        r = {r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
    }
    const float radius = std::min(cornerRadius * at.pixelsPerUnit.y, std::min(r.w, r.h) * 0.5f);
    const Color c = tinted();
    UiQuad face{picture ? UiQuad::Kind::Sprite : UiQuad::Kind::Shape, r, c, radius, picture, {}, sprite.picture};
    turn(at, face);
    if (shadowColor.a > 0) {
        // Copied after turn() so it rotates with the face, and pushed first so it lies behind.
        UiQuad shadow = face;
        shadow.rect.x += shadowOffset.x * at.pixelsPerUnit.x;
        shadow.rect.y += shadowOffset.y * at.pixelsPerUnit.y;
        // Multiplying by the face's alpha makes the shadow fade with it.
        shadow.color = shadowColor * Color(1, 1, 1, c.a);
        out.push_back(shadow);
    }
    out.push_back(face);
}

void Image::describe(TypeInfo<Image>& t) {
    describeGraphic(t);
    t.field("sprite", &Image::sprite);
    t.field("cornerRadius", &Image::cornerRadius);
    t.field("preserveAspect", &Image::preserveAspect);
}

} // namespace nj
