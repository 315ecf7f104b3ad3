// Mesh: triangles with positions, normals and texture coordinates, in the local space of the
// object that draws it. A mesh loaded from content or made by a primitive is shared by every
// object that names it; MeshFilter::mesh() gives an object its own copy before the game edits it
// (dents, deformation), so the shared asset and every other object stay as they were.
//
// Winding: seen from the front a triangle runs clockwise, so cross(b - a, c - a) points out of
// the surface (the left-handed world's rule; recalculateNormals relies on it).
// Vertex data lives on the CPU and is sent to the GPU before the next draw after a change.
#pragma once

#include "engine/core/Math.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nj {

struct Bounds {
    Vec3 min{0, 0, 0};
    Vec3 max{0, 0, 0};
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
};

class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    /// A copy of the vertex data (not of the GPU buffers); named "<name> (instance)".
    std::shared_ptr<Mesh> clone() const;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    /// How a scene file named it (a path or a primitive description); null for copies and meshes
    /// made in code. Written back when a scene is saved.
    const nlohmann::json& source() const { return source_; }
    void setSource(nlohmann::json source) { source_ = std::move(source); }

    /// A copy of the positions: writing into it changes nothing until setVertices().
    std::vector<Vec3> vertices() const { return positions_; }
    /// Replaces the positions as a whole. A count different from the normals' and uvs' resets
    /// those to match (normals recalculated, uvs zero).
    void setVertices(std::vector<Vec3> vertices);
    std::vector<Vec3> normals() const { return normals_; }
    void setNormals(std::vector<Vec3> normals);
    std::vector<Vec2> uvs() const { return uvs_; }
    void setUvs(std::vector<Vec2> uvs);
    /// Three indices per triangle. Indices past the vertex count are dropped with a log line.
    const std::vector<std::uint32_t>& triangles() const { return indices_; }
    void setTriangles(std::vector<std::uint32_t> indices);

    /// Sets everything at once (loaders, primitives); bounds are recalculated.
    void set(std::vector<Vec3> positions, std::vector<Vec3> normals, std::vector<Vec2> uvs,
             std::vector<std::uint32_t> indices);

    std::size_t vertexCount() const { return positions_.size(); }
    std::size_t triangleCount() const { return indices_.size() / 3; }
    /// Read-only views without a copy (renderer, physics).
    const std::vector<Vec3>& positionData() const { return positions_; }
    const std::vector<Vec3>& normalData() const { return normals_; }

    /// Smooth normals: each vertex gets the area-weighted average of its triangles' faces.
    /// Vertices are not merged, so hard edges of split vertices stay hard.
    void recalculateNormals();
    void recalculateBounds();
    const Bounds& bounds() const { return bounds_; }

    /// Bumped by every change; the renderer re-uploads when it differs from what it sent.
    std::uint64_t version() const { return version_; }

    /// Renderer use: binds the vertex array, uploading first if the data changed. Main thread,
    /// context current. Returns the index count to draw.
    int bindForDraw();
    /// For a mesh made only to be drawn, which its maker makes again when the GL context is new
    /// (StaticBatches): from its first upload on, only the GPU holds its vertices and indices.
    /// The CPU arrays are empty then; bounds stay, and bindForDraw() draws what was sent.
    void keepOnlyOnGpu() { onlyOnGpu_ = true; }
    /// For a mesh only ever drawn into depth (a shadow caster batch): no normals or uvs are made
    /// or sent, a third of the vertex memory. Set before its vertices.
    void keepOnlyPositions() { onlyPositions_ = true; }
    /// Frees the GPU's copy now (a mesh drawn only as part of a batch); the next bindForDraw()
    /// sends it again. Not for a mesh kept only on the GPU.
    void releaseGpuCopy();

private:
    void changed() { ++version_; }
    void matchAttributes();

    std::string name_ = "Mesh";
    nlohmann::json source_;
    std::vector<Vec3> positions_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uvs_;
    std::vector<std::uint32_t> indices_;
    Bounds bounds_;
    std::uint64_t version_ = 1;

    std::uint64_t uploaded_ = 0;
    bool onlyOnGpu_ = false;
    bool onlyPositions_ = false;
    int uploadedIndices_ = 0; ///< what the GPU's copy holds
    unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
    unsigned generation_ = 0; ///< GL context the names belong to
};

using MeshPtr = std::shared_ptr<Mesh>;

} // namespace nj
