/*
 * Builds mesh geometry on the CPU for five shapes and reads their specs from JSON. Each shape
 * function clamps its counts, adds vertices and triangles to a local Builder, some of them through
 * grid(), and ends with finish(), which hands the arrays to a new Mesh. parsePrimitiveSpec()
 * checks the JSON and fills a PrimitiveSpec, and build() passes that spec's fields to the function
 * for its shape. A triangle (a, b, c) is ordered throughout so that cross(b - a, c - a) points
 * outward.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nj {
namespace {

// p, n and uv run in parallel, one entry a vertex, while idx takes three entries a triangle.
// Adding vertices through vertex() alone keeps the three the same length.
struct Builder {
    std::vector<Vec3> p, n;
    std::vector<Vec2> uv;
    std::vector<std::uint32_t> idx;

    // Returns the new vertex's index, for use in tri(). Equal positions are not merged: a corner
    // shared by several faces is added once for each, with that face's own normal, which is what
    // keeps the edge hard.
    std::uint32_t vertex(Vec3 pos, Vec3 normal, Vec2 t) {
        p.push_back(pos);
        n.push_back(normal);
        uv.push_back(t);
        return std::uint32_t(p.size() - 1);
    }
    void tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) { idx.insert(idx.end(), {a, b, c}); }

    /// A flat n x n grid centred on `centre`, spanning `u` and `v` (full extents). Outward normal
    /// is cross(u, v), which is what the winding needs.
    void grid(Vec3 centre, Vec3 u, Vec3 v, int cells) {
        // u and v must be non-zero and not parallel, or the cross product is zero and has no
        // direction to normalise.
        const Vec3 normal = glm::normalize(glm::cross(u, v));
        // Indices start after the vertices already present, so several grids can share one
        // builder.
        const auto base = std::uint32_t(p.size());
        for (int j = 0; j <= cells; ++j)
            for (int i = 0; i <= cells; ++i) {
                const float fu = float(i) / float(cells), fv = float(j) / float(cells);
                vertex(centre + u * (fu - 0.5f) + v * (fv - 0.5f), normal, {fu, fv});
            }
        // With cells = 2 and base = 0, row is 3 and the first cell's corners are 0, 1, 3 and 4,
        // giving the triangles (0, 1, 3) and (1, 4, 3).
        const auto row = std::uint32_t(cells + 1);
        for (int j = 0; j < cells; ++j)
            for (int i = 0; i < cells; ++i) {
                const std::uint32_t a = base + std::uint32_t(j) * row + std::uint32_t(i);
                tri(a, a + 1, a + row);
                tri(a + 1, a + row + 1, a + row);
            }
    }

    // Call this last: it moves the arrays out, so the builder cannot go on to add to the same
    // mesh.
    MeshPtr finish(std::string name) {
        auto m = std::make_shared<Mesh>();
        m->setName(std::move(name));
        m->set(std::move(p), std::move(n), std::move(uv), std::move(idx));
        return m;
    }
};

/// A proper rotation taking +y to the requested axis (keeps the winding).
Vec3 toAxis(Vec3 v, char axis) {
    // 'x' takes (0, 1, 0) to (1, 0, 0) and 'z' takes it to (0, 0, 1). The minus sign keeps the
    // determinant at +1; without it the mapping would mirror the shape and turn its triangles
    // inside out. Any other character leaves y as the axis.
    if (axis == 'x') return {v.y, -v.x, v.z};
    if (axis == 'z') return {v.x, -v.z, v.y};
    return v;
}

} // namespace

namespace primitives {

// No vertices are shared between sides: 8 subdivisions give 9 x 9 = 81 vertices a side, 486 for a
// closed box.
MeshPtr box(Vec3 s, int subdivisions, unsigned openFaces) {
    const int c = std::clamp(subdivisions, 1, 64);
    Builder b;
    const Vec3 x(s.x, 0, 0), y(0, s.y, 0), z(0, 0, s.z);
    const auto side = [&](BoxFace face, Vec3 centre, Vec3 u, Vec3 v) {
        // A set bit skips the side. MinusY has the value 3, so openFaces = 8 leaves out the
        // bottom.
        if (!(openFaces & (1u << unsigned(face)))) b.grid(centre, u, v, c);
    };
    // In each call cross(u, v) has to point the same way as the centre. For MinusZ, cross(-x, y)
    // gives -z; swapping the two arguments of a side would make it face inward.
    side(BoxFace::PlusZ, z * 0.5f, x, y);
    side(BoxFace::MinusZ, -z * 0.5f, -x, y);
    side(BoxFace::PlusX, x * 0.5f, y, z);
    side(BoxFace::MinusX, -x * 0.5f, z, y);
    side(BoxFace::PlusY, y * 0.5f, z, x);
    side(BoxFace::MinusY, -y * 0.5f, x, z);
    return b.finish("Box");
}

// The slope climbs along (0, s.y, s.z), and its normal (0, s.z, -s.y) is perpendicular to that:
// for s = (2, 1, 4) the dot product is 1 * 4 + 4 * -1 = 0.
MeshPtr wedge(Vec3 s) {
    Builder b;
    const float w = s.x * 0.5f, h = s.y * 0.5f, d = s.z * 0.5f;
    b.grid({0, -h, 0}, {s.x, 0, 0}, {0, 0, s.z}, 1); // bottom, -y
    b.grid({0, 0, d}, {s.x, 0, 0}, {0, s.y, 0}, 1);  // back wall, +z
    // The slope climbs from the front bottom edge to the back top edge.
    const Vec3 slope = glm::normalize(Vec3(0, s.z, -s.y));
    const Vec3 A(-w, -h, -d), B(w, -h, -d), C(-w, h, d), D(w, h, d);
    const auto a = b.vertex(A, slope, {0, 0}), bb = b.vertex(B, slope, {1, 0});
    const auto c = b.vertex(C, slope, {0, 1}), dd = b.vertex(D, slope, {1, 1});
    // Up the slope first, then across: cross(C - A, B - A) points up and towards -z, as the normal
    // does.
    b.tri(a, c, bb);
    b.tri(bb, c, dd);
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 nrm(side, 0, 0);
        const auto p1 = b.vertex({side * w, -h, -d}, nrm, {0, 0});
        const auto p2 = b.vertex({side * w, -h, d}, nrm, {1, 0});
        const auto p3 = b.vertex({side * w, h, d}, nrm, {1, 1});
        // The two sides mirror each other, so one corner order would face outward on the left and
        // inward on the right; the right side swaps its last two corners.
        if (side < 0)
            b.tri(p1, p2, p3);
        else
            b.tri(p1, p3, p2);
    }
    return b.finish("Wedge");
}

MeshPtr cylinder(float radius, float height, int segments, char axis) {
    // Fewer than three segments would enclose no area.
    const int seg = std::clamp(segments, 3, 128);
    const float h = height * 0.5f;
    Builder b;
    auto ring = [&](int i) {
        const float a = 2.0f * std::numbers::pi_v<float> * float(i) / float(seg);
        return Vec3(std::cos(a), 0, std::sin(a));
    };
    // Side: one column per segment edge, the seam doubled so the texture wraps once.
    const auto side = std::uint32_t(b.p.size());
    for (int i = 0; i <= seg; ++i) {
        const Vec3 r = ring(i);
        const float u = float(i) / float(seg);
        b.vertex(toAxis(r * radius + Vec3(0, h, 0), axis), toAxis(r, axis), {u, 1});
        b.vertex(toAxis(r * radius - Vec3(0, h, 0), axis), toAxis(r, axis), {u, 0});
    }
    for (std::uint32_t i = 0; i < std::uint32_t(seg); ++i) {
        // Vertices alternate top and bottom, so column i starts at side + 2 * i. The doubled seam
        // gives the last segment a next column to use, with no wrap back to the first.
        const std::uint32_t top = side + 2 * i, bottom = top + 1, nextTop = top + 2, nextBottom = top + 3;
        b.tri(top, nextTop, bottom);
        b.tri(nextTop, nextBottom, bottom);
    }
    // The caps add rim vertices of their own, because their normals point along the axis while the
    // side's point outward from it.
    for (float cap : {1.0f, -1.0f}) {
        const Vec3 nrm = toAxis({0, cap, 0}, axis);
        const auto centre = b.vertex(toAxis({0, cap * h, 0}, axis), nrm, {0.5f, 0.5f});
        const auto first = std::uint32_t(b.p.size());
        for (int i = 0; i <= seg; ++i) {
            const Vec3 r = ring(i);
            // The texture coordinates fit the unit circle into the 0..1 square: r.x = -1 lands on
            // 0 and r.x = 1 on 1.
            b.vertex(toAxis(r * radius + Vec3(0, cap * h, 0), axis), nrm, {0.5f + r.x * 0.5f, 0.5f + r.z * 0.5f});
        }
        for (std::uint32_t i = 0; i < std::uint32_t(seg); ++i) {
            // Seen from outside, the ring runs in opposite senses on the two caps, so their
            // triangles take the rim in opposite order.
            if (cap > 0)
                b.tri(centre, first + i + 1, first + i);
            else
                b.tri(centre, first + i, first + i + 1);
        }
    }
    return b.finish("Cylinder");
}

// Angles are measured down from +y, so the last ring lies at acos(above): 0 gives a half sphere
// and 0.5 stops at 60 degrees. A cap gets no disc underneath. With 24 segments and 16 rings there
// are 25 * 17 = 425 vertices.
MeshPtr sphere(float radius, int segments, int rings, float above) {
    const int seg = std::clamp(segments, 3, 128), rg = std::clamp(rings, 2, 128);
    constexpr float pi = std::numbers::pi_v<float>;
    // The rings run from the top down to the height `above` (of the radius), the whole way at -1.
    const float lowest = std::acos(std::clamp(above, -1.0f, 1.0f));
    // Only a whole sphere's last ring shrinks to the pole; a cap's is a real circle and needs both
    // triangles of each cell.
    const bool whole = above <= -1;
    Builder b;
    for (int r = 0; r <= rg; ++r) {
        // The rings are spread over the part that is kept, so a small cap still gets all of them.
        const float theta = lowest * float(r) / float(rg);
        for (int s = 0; s <= seg; ++s) {
            const float phi = 2 * pi * float(s) / float(seg);
            const Vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            b.vertex(n * radius, n, {float(s) / float(seg), 1.0f - float(r) / float(rg)});
        }
    }
    const auto row = std::uint32_t(seg + 1);
    for (std::uint32_t r = 0; r < std::uint32_t(rg); ++r)
        for (std::uint32_t s = 0; s < std::uint32_t(seg); ++s) {
            const std::uint32_t a = r * row + s, bb = a + 1, c = a + row, d = c + 1;
            if (r != 0) b.tri(a, bb, c);                               // the top row's first triangle is empty
            if (r + 1 != std::uint32_t(rg) || !whole) b.tri(bb, d, c); // and so is a whole sphere's bottom row's second
        }
    return b.finish("Sphere");
}

MeshPtr plane(Vec2 size, int subdivisions) {
    Builder b;
    // cross(+z, +x) is +y, so the plane faces up, and the first texture coordinate runs along z.
    // At 256 cells it has 257 * 257 = 66049 vertices, more than 16-bit indices could address.
    b.grid({0, 0, 0}, {0, 0, size.y}, {size.x, 0, 0}, std::clamp(subdivisions, 1, 256));
    return b.finish("Plane");
}

// Fields the chosen shape does not use are ignored.
MeshPtr build(const PrimitiveSpec& s) {
    switch (s.shape) {
    case PrimitiveSpec::Shape::Box: return box(s.size, s.subdivisions, s.openFaces);
    case PrimitiveSpec::Shape::Wedge: return wedge(s.size);
    case PrimitiveSpec::Shape::Cylinder: return cylinder(s.radius, s.height, s.segments, s.axis);
    case PrimitiveSpec::Shape::Sphere: return sphere(s.radius, s.segments, s.rings, s.above);
    case PrimitiveSpec::Shape::Plane: return plane({s.size.x, s.size.z}, s.subdivisions);
    }
    // Reached only when shape holds a value outside the enum.
    return nullptr;
}

} // namespace primitives

namespace {

// An absent key counts as success and leaves `out` at the default it came with.
bool readNumber(const nlohmann::json& j, const char* key, float lo, float hi, float& out, std::string& error) {
    if (!j.contains(key)) return true;
    const auto& v = j[key];
    // The range test is negated so that NaN, which fails both comparisons, is refused too.
    if (!v.is_number() || !(v.get<float>() >= lo && v.get<float>() <= hi)) {
        error =
            std::string("\"") + key + "\" must be a number from " + std::to_string(lo) + " to " + std::to_string(hi);
        return false;
    }
    out = v.get<float>();
    return true;
}

bool readCount(const nlohmann::json& j, const char* key, int lo, int hi, int& out, std::string& error) {
    if (!j.contains(key)) return true;
    const auto& v = j[key];
    // A number written as 8.0 is stored as floating point and refused here.
    if (!v.is_number_integer() || v.get<int>() < lo || v.get<int>() > hi) {
        error = std::string("\"") + key + "\" must be a whole number from " + std::to_string(lo) + " to " +
                std::to_string(hi);
        return false;
    }
    out = v.get<int>();
    return true;
}

} // namespace

// Works on a local spec, so `out` changes only when the whole object has passed.
bool parsePrimitiveSpec(const nlohmann::json& j, PrimitiveSpec& out, std::string& error) {
    using Shape = PrimitiveSpec::Shape;
    static const std::pair<const char*, Shape> shapes[] = {{"box", Shape::Box},
                                                           {"wedge", Shape::Wedge},
                                                           {"cylinder", Shape::Cylinder},
                                                           {"sphere", Shape::Sphere},
                                                           {"plane", Shape::Plane}};
    // One list serves every shape: a sphere with a "height" parses and the value goes unused. Only
    // "open" is tied to its shape, further down.
    static const char* keys[] = {"primitive", "size",  "subdivisions", "radius", "height",
                                 "segments",  "rings", "above",        "axis",   "open"};
    // contains() has to come before j["primitive"], as operator[] on a const object must not be
    // given a missing key.
    if (!j.is_object() || !j.contains("primitive") || !j["primitive"].is_string()) {
        error = "expected {\"primitive\": \"box\" | \"wedge\" | \"cylinder\" | \"sphere\" | \"plane\", ...}";
        return false;
    }
    for (const auto& item : j.items())
        if (const std::string& key = item.key();
            std::find_if(std::begin(keys), std::end(keys), [&](const char* k) { return key == k; }) == std::end(keys)) {
            error = "unknown key \"" + key + "\" in a primitive";
            return false;
        }
    const std::string name = j["primitive"].get<std::string>();
    const auto* found =
        std::find_if(std::begin(shapes), std::end(shapes), [&](const auto& s) { return name == s.first; });
    if (found == std::end(shapes)) {
        error = "unknown primitive \"" + name + "\"";
        return false;
    }
    PrimitiveSpec s;
    s.shape = found->second;
    // Set before "size" is read, so a given size replaces it.
    if (s.shape == Shape::Plane) s.size = {10, 0, 10};
    if (j.contains("size")) {
        const auto& v = j["size"];
        const std::size_t want = s.shape == Shape::Plane ? 2 : 3;
        bool ok = v.is_array() && v.size() == want;
        for (std::size_t i = 0; ok && i < v.size(); ++i) ok = v[i].is_number() && v[i].get<float>() > 0;
        if (!ok) {
            error = want == 2 ? "\"size\" must be [x, z], both > 0" : "\"size\" must be [x, y, z], all > 0";
            return false;
        }
        // A plane's [20, 30] becomes (20, 0, 30), and build() picks x and z out again.
        s.size = want == 2 ? Vec3(v[0].get<float>(), 0, v[1].get<float>())
                           : Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    }
    // The chain stops at the first fault, so `error` describes that one. The count limits equal
    // the clamps in the shape functions; change them together, or a parsed count may be altered
    // silently. Stopping "above" at 0.99 keeps the cap from shrinking to a point.
    if (!readCount(j, "subdivisions", 1, s.shape == Shape::Plane ? 256 : 64, s.subdivisions, error) ||
        !readNumber(j, "radius", 1e-4f, 1e4f, s.radius, error) ||
        !readNumber(j, "height", 1e-4f, 1e4f, s.height, error) ||
        !readCount(j, "segments", 3, 128, s.segments, error) || !readCount(j, "rings", 2, 128, s.rings, error) ||
        !readNumber(j, "above", -1, 0.99f, s.above, error))
        return false;
    if (j.contains("axis")) {
        const auto& a = j["axis"];
        if (!a.is_string() || (a != "x" && a != "y" && a != "z")) {
            error = "\"axis\" must be \"x\", \"y\" or \"z\"";
            return false;
        }
        s.axis = a.get<std::string>()[0];
    }
    if (j.contains("open")) {
        // The order must follow BoxFace, because a name's position here becomes its bit number.
        static const char* faces[] = {"+x", "-x", "+y", "-y", "+z", "-z"};
        const auto& list = j["open"];
        bool ok = s.shape == Shape::Box && list.is_array();
        for (std::size_t i = 0; ok && i < list.size(); ++i) {
            const auto* f = list[i].is_string()
                                ? std::find(std::begin(faces), std::end(faces), list[i].get<std::string>())
                                : std::end(faces);
            ok = f != std::end(faces);
            // ["+y", "-z"] sets bits 2 and 5, so openFaces is 4 + 32 = 36. A repeated face changes
            // nothing.
            if (ok) s.openFaces |= 1u << unsigned(f - std::begin(faces));
        }
        if (!ok) {
            error = "\"open\" must be a box's list of faces to leave out, of \"+x\" \"-x\" \"+y\" \"-y\" \"+z\" \"-z\"";
            return false;
        }
    }
    out = s;
    return true;
}

} // namespace nj
