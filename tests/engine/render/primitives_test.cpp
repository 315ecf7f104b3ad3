// Procedural shapes: vertex counts, outward normals that agree with the winding, and bounds.
#include "engine/render/Primitives.h"

#include <gtest/gtest.h>

namespace nj {
namespace {

// Builds meshes from JSON descriptions and checks them against tables of expected results. Each
// good description is parsed into a spec, built, and compared by counts and bounds before its
// triangles are tested one by one for direction. A sphere cut off at a height has its own test,
// since it is not centred on the origin. Bad descriptions stop at the parser, and part of the
// error message is compared.
struct ShapeCase {
    const char* json;
    // Sides do not share vertices, so a plain box has 6 * 4. Round shapes repeat the column at the
    // seam: 12 segments and 6 rings give 13 * 7.
    std::size_t vertices;
    // The sphere's two pole rows have one triangle per segment and the other four have two, which
    // makes 12 * 10.
    std::size_t triangles;
    // The cylinder lies along x, so its height is the x extent and its diameter the other two.
    Vec3 size;
};
// clang-format off
const ShapeCase shapes[] = {
    //  description                                                          vertices       triangles       bounds
    {R"({"primitive": "box", "size": [2, 1, 4]})",                            24,            12,             {2, 1, 4}},
    {R"({"primitive": "box", "size": [2, 1, 4], "subdivisions": 8})",         6 * 81,        6 * 128,        {2, 1, 4}},  // 9 x 9 per side
    {R"({"primitive": "box", "size": [2, 1, 4], "open": ["+y", "-z"]})",      16,            8,              {2, 1, 4}},  // two sides left out
    {R"({"primitive": "wedge", "size": [4, 1, 6]})",                          4 + 4 + 4 + 6, 2 + 2 + 2 + 2,  {4, 1, 6}},
    {R"({"primitive": "cylinder", "radius": 0.5, "height": 0.3, "segments": 16, "axis": "x"})",
                                                                              34 + 2 * 18,   32 + 32,        {0.3f, 1, 1}},
    {R"({"primitive": "sphere", "radius": 1, "segments": 12, "rings": 6})",   13 * 7,        12 * 10,        {2, 2, 2}},
    {R"({"primitive": "plane", "size": [10, 20], "subdivisions": 4})",        25,            32,             {10, 0, 20}},
};
// clang-format on

TEST(Primitives, CountsNormalsWindingAndBounds) {
    for (const ShapeCase& c : shapes) {
        SCOPED_TRACE(c.json);
        PrimitiveSpec parsed;
        std::string error;
        ASSERT_TRUE(parsePrimitiveSpec(nlohmann::json::parse(c.json), parsed, error)) << error;
        const MeshPtr m = primitives::build(parsed);
        EXPECT_EQ(m->vertexCount(), c.vertices);
        EXPECT_EQ(m->triangleCount(), c.triangles);
        EXPECT_NEAR(glm::distance(m->bounds().size(), c.size), 0, 1e-4f);
        EXPECT_NEAR(glm::length(m->bounds().center()), 0, 1e-4f) << "centred on the origin";
        const auto& p = m->positionData();
        const auto& n = m->normalData();
        const auto& idx = m->triangles();
        Vec3 inside(0);
        // The mean of the vertices serves as the inside point rather than the origin, because a
        // wedge's slope passes through the middle of its bounds and would give no clear side
        // there.
        for (const Vec3& v : p) inside += v / float(p.size());
        for (std::size_t i = 0; i < idx.size(); i += 3) {
            const Vec3 a = p[idx[i]], b = p[idx[i + 1]], d = p[idx[i + 2]];
            const Vec3 face = glm::cross(b - a, d - a);
            // A triangle without area has no direction to test.
            if (glm::length(face) < 1e-9f) continue;
            const Vec3 centroid = (a + b + d) / 3.0f;
            // Convex shapes: outward is away from a point inside (the plane: up).
            const Vec3 out = parsed.shape == PrimitiveSpec::Shape::Plane ? Vec3(0, 1, 0) : centroid - inside;
            ASSERT_GT(glm::dot(face, out), 0) << "triangle " << i / 3 << " faces inwards";
            // Only the sign is compared, since a smooth normal on a curved surface leans away from
            // the flat face.
            ASSERT_GT(glm::dot(n[idx[i]], face), 0) << "normal disagrees with winding at triangle " << i / 3;
        }
        for (const Vec3& v : n) ASSERT_NEAR(glm::length(v), 1, 1e-4f);
    }
}

TEST(Primitives, ASpheresCapKeepsOnlyWhatLiesAboveItsHeight) {
    PrimitiveSpec parsed;
    std::string error;
    ASSERT_TRUE(parsePrimitiveSpec(
        nlohmann::json::parse(R"({"primitive": "sphere", "radius": 1, "segments": 12, "rings": 4, "above": 0.5})"),
        parsed, error))
        << error;
    const MeshPtr m = primitives::build(parsed);
    // The four rings all fall within the cap, hence five rows of 13 vertices, as many as a whole
    // sphere with four rings would have.
    EXPECT_EQ(m->vertexCount(), 13u * 5);
    EXPECT_EQ(m->triangleCount(), 12u + 3 * 24) << "the top row a fan, the rest whole, open at the bottom";
    EXPECT_NEAR(m->bounds().min.y, 0.5f, 1e-4f);
    EXPECT_NEAR(m->bounds().max.y, 1.0f, 1e-4f);
    const auto& p = m->positionData();
    const auto& idx = m->triangles();
    for (std::size_t i = 0; i < idx.size(); i += 3) {
        const Vec3 a = p[idx[i]], b = p[idx[i + 1]], d = p[idx[i + 2]];
        // The sum of the corners points from the sphere's centre through the triangle, so it
        // serves as the outward direction. Triangles without area are not skipped here and would
        // fail.
        ASSERT_GT(glm::dot(glm::cross(b - a, d - a), a + b + d), 0) << "triangle " << i / 3 << " faces inwards";
    }
}

struct BadCase {
    const char* json;
    // A fragment to be found anywhere in the message, mostly the quoted key at fault.
    const char* error;
};
// clang-format off
const BadCase bad[] = {
    //  description                                          error says
    {R"({"primitive": "torus"})",                            "unknown primitive"},
    {R"({"primitive": "box", "size": [1, 0, 1]})",           "\"size\""},
    {R"({"primitive": "box", "subdivisions": 0})",           "\"subdivisions\""},
    {R"({"primitive": "cylinder", "axis": "w"})",            "\"axis\""},
    {R"({"primitive": "sphere", "colour": "red"})",          "unknown key"},
    {R"({"primitive": "sphere", "above": 1})",               "\"above\""},
    {R"({"primitive": "box", "open": ["top"]})",             "\"open\""},
    {R"({"primitive": "sphere", "open": ["+y"]})",           "\"open\""},
    {R"({"size": [1, 1, 1]})",                               "expected"},
};
// clang-format on

TEST(Primitives, BadDescriptionsSayWhatIsWrong) {
    for (const BadCase& c : bad) {
        PrimitiveSpec parsed;
        std::string error;
        EXPECT_FALSE(parsePrimitiveSpec(nlohmann::json::parse(c.json), parsed, error)) << c.json;
        // Were a bad description accepted with no message, this would fail too, as the fragment is
        // not found in an empty string.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " gave: " << error;
    }
}

} // namespace
} // namespace nj
