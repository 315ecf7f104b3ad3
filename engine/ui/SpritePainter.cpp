/*
 * Computes signed distances to simple shapes and paints them, layer by layer, into a square of
 * premultiplied colours. Each fill() blends over the earlier ones, so the order of calls decides
 * what lies on top; image() converts the result to 8-bit straight alpha and leaves the layers as
 * they are.
 */
#include "engine/ui/SpritePainter.h"

#include <algorithm>
#include <cmath>

namespace nj::sdf {

float circle(Vec2 p, Vec2 centre, float radius) { return glm::length(p - centre) - radius; }

float box(Vec2 p, Vec2 centre, Vec2 halfSize, float cornerRadius) {
    // q is measured from the centre of the corner arc. For half size 0.5, corner 0.1 and p 0.7
    // right of the centre, q is (0.3, -0.4) and the distance 0.3 - 0.1 = 0.2.
    const Vec2 q = glm::abs(p - centre) - halfSize + Vec2(cornerRadius);
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
}

float capsule(Vec2 p, Vec2 a, Vec2 b, float radius) {
    const Vec2 pa = p - a, ba = b - a;
    // h is the nearest point along a to b, clamped to the ends to round them; a and b must differ,
    // or this divides by zero.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - radius;
}

// Needs at least one vertex, since v[0] is read at once; either winding works.
float polygon(Vec2 p, const std::vector<Vec2>& v) {
    // Distance to the nearest edge, signed by the crossing-number test.
    float d = glm::dot(p - v[0], p - v[0]);
    // Flips at each edge crossed by a horizontal line through p, so an odd number of flips leaves
    // it negative, meaning inside.
    float s = 1;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vec2 e = v[j] - v[i], w = p - v[i];
        const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float star(Vec2 p, Vec2 centre, float outer, float inner, int points) {
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up, as y points down. Five points make ten vertices 36 degrees apart,
        // alternating outer and inner.
        const float a = -1.5707963f + 3.14159265f * static_cast<float>(i) / static_cast<float>(points);
        const float r = i % 2 ? inner : outer;
        v.push_back(centre + Vec2(std::cos(a), std::sin(a)) * r);
    }
    return polygon(p, v);
}

} // namespace nj::sdf

namespace nj {

SpritePainter::SpritePainter(int size) : size_(size), pixels_(static_cast<std::size_t>(size * size), Color(0)) {}

void SpritePainter::fill(const Shape& shape, Color colour) {
    fill(shape, [colour](Vec2) { return colour; });
}

void SpritePainter::fill(const Shape& shape, const std::function<Color(Vec2)>& colour) {
    const float pixel = 2.0f / static_cast<float>(size_);
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x) {
            const Vec2 p{(static_cast<float>(x) + 0.5f) * pixel - 1, (static_cast<float>(y) + 0.5f) * pixel - 1};
            // Fades over one pixel: 1 from half a pixel inside, 0.5 on the edge, 0 from half a
            // pixel outside. This relies on the shape returning a true distance near its edge.
            const float coverage = std::clamp(0.5f - shape(p) / pixel, 0.0f, 1.0f);
            if (coverage <= 0) continue;
            const Color c = colour(p);
            const float a = c.a * coverage;
            Color& dst = pixels_[static_cast<std::size_t>(y * size_ + x)];
            // Source over destination, with the new colour premultiplied here to match what
            // pixels_ holds.
            dst = Color(Vec3(c) * a, a) + dst * (1 - a);
        }
}

RgbaImage SpritePainter::image() const {
    RgbaImage out{size_, size_, std::vector<std::uint8_t>(pixels_.size() * 4)};
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        const Color& c = pixels_[i];
        // Back to straight alpha: the UI blends straight colours.
        const Vec3 rgb = c.a > 0 ? Vec3(c) / c.a : Vec3(0);
        const float v[4] = {rgb.r, rgb.g, rgb.b, c.a};
        for (int k = 0; k < 4; ++k)
            out.pixels[i * 4 + k] = static_cast<std::uint8_t>(std::lround(std::clamp(v[k], 0.0f, 1.0f) * 255));
    }
    return out;
}

} // namespace nj
