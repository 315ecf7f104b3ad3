// Meshes: an object's own copy, vertex arrays as copies, normals and bounds.
#include "engine/core/Content.h"
#include "engine/render/AssetFiles.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Primitives.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TestPaths.h"

#include <fstream>

namespace nj {
namespace {

using MeshTest = test::SceneFixture;

TEST_F(MeshTest, EditingOneObjectsMeshLeavesTheAssetAndOtherObjectsAlone) {
    const MeshPtr shared = primitives::box({1, 1, 1}, 2);
    auto& a = scene().createObject("A").addComponent<MeshFilter>();
    auto& b = scene().createObject("B").addComponent<MeshFilter>();
    a.setSharedMesh(shared);
    b.setSharedMesh(shared);
    // Taken before the edit, as the reference for what the shared mesh must still hold afterwards.
    const std::vector<Vec3> before = shared->vertices();

    // The first mesh() call gives this object its own copy, which drawnMesh() returns from then
    // on. The vertices come out as a separate list, so the dent has no effect until setVertices()
    // stores it.
    std::vector<Vec3> dented = a.mesh()->vertices();
    dented[0] += Vec3(0, -0.3f, 0);
    a.mesh()->setVertices(dented);

    EXPECT_EQ(shared->vertices(), before);
    // This has to come before b.mesh() is called below, since that call would give b a copy too
    // and drawnMesh() would no longer be the shared mesh.
    EXPECT_EQ(b.drawnMesh(), shared);
    EXPECT_EQ(a.drawnMesh()->vertices()[0], before[0] + Vec3(0, -0.3f, 0));
    // If each call made a new copy, the dent stored through the earlier call would be lost.
    EXPECT_EQ(a.mesh(), a.mesh()) << "the own copy is made once";
    EXPECT_NE(b.mesh(), a.mesh());
}

TEST_F(MeshTest, ReadVerticesAreCopiesUntilWrittenBack) {
    Mesh m;
    m.set({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {}, {}, {0, 1, 2});
    // The version is how a change of vertices is noticed. Only its being different counts here,
    // not by how much it moves.
    const auto version = m.version();
    std::vector<Vec3> v = m.vertices();
    v[1].y = 5;
    EXPECT_EQ(m.vertices()[1].y, 1);
    EXPECT_EQ(m.version(), version);
    m.setVertices(v);
    EXPECT_EQ(m.vertices()[1].y, 5);
    EXPECT_NE(m.version(), version) << "the renderer must see the change";
}

// The first triangle gives (0, 1, 0) x (1, 0, 0) = (0, 0, -1). No normals are passed in, so set()
// has to work them out from the winding.
TEST_F(MeshTest, NormalsFollowTheClockwiseWindingAndBoundsFollowTheVertices) {
    Mesh m;
    // Clockwise seen from -z (the viewer's side), so the face looks towards -z.
    m.set({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {}, {}, {0, 1, 2});
    for (const Vec3& n : m.normals()) EXPECT_NEAR(glm::distance(n, Vec3(0, 0, -1)), 0, 1e-5f);
    m.setVertices({{0, 0, 0}, {0, 3, 0}, {-2, 0, 1}});
    // Bounds are asked for explicitly after the new vertices are in. Each axis is taken by itself:
    // x runs -2 to 0, y 0 to 3, z 0 to 1, so neither corner of the box has to be a vertex.
    m.recalculateBounds();
    EXPECT_EQ(m.bounds().min, Vec3(-2, 0, 0));
    EXPECT_EQ(m.bounds().max, Vec3(0, 3, 1));
}

TEST_F(MeshTest, TrianglesNamingMissingVerticesAreDropped) {
    Mesh m;
    // Only indices 0 to 2 exist, so the 7 drops the whole second triangle and leaves the first one
    // intact.
    m.set({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {}, {}, {0, 1, 2, 0, 1, 7});
    EXPECT_EQ(m.triangleCount(), 1u);
}

TEST_F(MeshTest, MeshFilesLoadOnceAndBrokenOnesNameTheirFault) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "Meshes");
    // Each stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the loader opens the file.
    std::ofstream(dir / "Meshes/Tri.json") << R"({"positions": [0,0,0, 0,1,0, 1,0,0], "triangles": [0, 1, 2]})";
    // Six numbers make two vertices, 0 and 1, so index 2 is the first one out of range. A file
    // with such an index is refused, whereas Mesh::set() just drops the triangle.
    std::ofstream(dir / "Meshes/Bad.json") << R"({"positions": [0,0,0, 0,1,0], "triangles": [0, 1, 2]})";
    std::ofstream(dir / "Meshes/Torn.json") << R"({"positions": [0,0,)";
    Content::setRoots({dir.path()});
    const MeshPtr tri = AssetFiles::mesh("Tri");
    EXPECT_EQ(tri->vertexCount(), 3u);
    EXPECT_EQ(tri->normals()[0], Vec3(0, 0, -1)) << "normals made when the file has none";
    // The short name and the full path must lead to the same object, not to two equal meshes.
    EXPECT_EQ(AssetFiles::mesh("Meshes/Tri.json"), tri);
    const std::pair<const char*, const char*> broken[] = {
        //  file        the error says
        {"Bad", "names vertex 2 of 2"},
        {"Torn", "not valid JSON"},
        {"Missing", "no such file"},
    };
    for (const auto& [name, says] : broken) {
        try {
            AssetFiles::mesh(name);
            ADD_FAILURE() << name << " loaded";
        } catch (const SceneError& e) {
            EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(std::string("Meshes/") + name + ".json"), std::string::npos)
                << e.what();
        }
    }
    // The content roots are shared by the whole process, so they are put back before later tests
    // look for files, and before the temporary folder goes.
    Content::setRoots(Content::defaultRoots());
}

} // namespace
} // namespace nj
