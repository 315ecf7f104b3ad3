// SpritePainter: draws a square picture from signed-distance shapes, layer over layer, with one
// pixel of anti-aliasing. Shape space is [-1, 1] on both axes, y down; a distance below 0 is
// inside. Used by SpriteLibrary.
#pragma once

#include "engine/core/Math.h"
#include "engine/platform/RgbaImage.h"

#include <functional>
#include <vector>

namespace nj::sdf {

float circle(Vec2 p, Vec2 centre, float radius);
float box(Vec2 p, Vec2 centre, Vec2 halfSize, float cornerRadius);
float capsule(Vec2 p, Vec2 a, Vec2 b, float radius);
float polygon(Vec2 p, const std::vector<Vec2>& points);
float star(Vec2 p, Vec2 centre, float outer, float inner, int points);
inline float unite(float a, float b) { return a < b ? a : b; }
inline float subtract(float a, float b) { return a > -b ? a : -b; }
inline float intersect(float a, float b) { return a > b ? a : b; }

} // namespace nj::sdf

namespace nj {

class SpritePainter {
public:
    using Shape = std::function<float(Vec2)>;
    explicit SpritePainter(int size);

    /// Paints `colour` where `shape` is inside, over what is there.
    void fill(const Shape& shape, Color colour);
    /// Paints a colour that varies over the shape (gradients, glows); alpha from both.
    void fill(const Shape& shape, const std::function<Color(Vec2)>& colour);
    RgbaImage image() const;

private:
    int size_;
    std::vector<Color> pixels_; ///< premultiplied
};

} // namespace nj
