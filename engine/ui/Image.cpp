#include "engine/ui/Image.h"

#include "engine/platform/RgbaImage.h"

#include <algorithm>

namespace nj {

void Image::draw(const UiElement& at, UiDrawList& out) const {
    Rect r = at.rect;
    const RgbaImage* picture = sprite.image();
    if (picture && preserveAspect && picture->height > 0 && r.h > 0) {
        const float aspect = static_cast<float>(picture->width) / static_cast<float>(picture->height);
        const float w = std::min(r.w, r.h * aspect), h = w / aspect;
        r = {r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
    }
    const float radius = std::min(cornerRadius * at.pixelsPerUnit.y, std::min(r.w, r.h) * 0.5f);
    const Color c = tinted();
    UiQuad face{picture ? UiQuad::Kind::Sprite : UiQuad::Kind::Shape, r, c, radius, picture, {0, 0, 1, 1}, sprite.picture};
    if (shadowColor.a > 0) {
        UiQuad shadow = face;
        shadow.rect.x += shadowOffset.x * at.pixelsPerUnit.x;
        shadow.rect.y += shadowOffset.y * at.pixelsPerUnit.y;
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
