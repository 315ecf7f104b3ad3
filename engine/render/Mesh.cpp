/*
 * Keeps triangle data in CPU arrays and mirrors it to OpenGL lazily. The public edits end in a
 * raised version_, and bindForDraw() compares that with uploaded_ to decide whether the buffers
 * must be filled again. Normals and uvs are kept as long as the positions, because the upload
 * reads all three by the same index. GL names count only within the context generation that made
 * them, so that number is checked before they are reused or deleted.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "engine/render/Gl.h"

#include <algorithm>
#include <limits>

namespace nj {

Mesh::~Mesh() {
    GlContext::retireVertexArray(vao_, generation_);
    GlContext::retireBuffer(vbo_, generation_);
    GlContext::retireBuffer(ebo_, generation_);
}

void Mesh::releaseGpuCopy() {
    // Names from an earlier context may now belong to other objects in the current one, so they
    // are deleted only when the generations match. A mesh kept only on the GPU has no CPU data to
    // send again, so it is left alone.
    if (onlyOnGpu_ || !vao_ || !GlContext::current() || generation_ != GlContext::generation()) return;
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ebo_);
    vao_ = vbo_ = ebo_ = 0;
    // version_ starts at 1 and only grows, so 0 never equals it and the next bindForDraw() has to
    // upload.
    uploaded_ = 0;
}

std::shared_ptr<Mesh> Mesh::clone() const {
    auto m = std::make_shared<Mesh>();
    m->name_ = name_ + " (instance)";
    m->positions_ = positions_;
    m->normals_ = normals_;
    m->uvs_ = uvs_;
    m->indices_ = indices_;
    m->bounds_ = bounds_;
    return m;
}

void Mesh::matchAttributes() {
    if (onlyPositions_) return;
    if (normals_.size() != positions_.size()) {
        // The upward normals are placeholders: with triangles present they are replaced at once,
        // without triangles they stay.
        normals_.assign(positions_.size(), Vec3(0, 1, 0));
        if (!indices_.empty()) recalculateNormals();
    }
    if (uvs_.size() != positions_.size()) uvs_.assign(positions_.size(), Vec2(0, 0));
}

void Mesh::setVertices(std::vector<Vec3> vertices) {
    positions_ = std::move(vertices);
    matchAttributes();
    changed();
}

void Mesh::setNormals(std::vector<Vec3> normals) {
    // A wrong count leaves the old normals and the version untouched, so nothing is uploaded
    // again.
    if (normals.size() != positions_.size()) {
        Log::error("mesh \"", name_, "\": ", normals.size(), " normals for ", positions_.size(), " vertices ignored");
        return;
    }
    normals_ = std::move(normals);
    changed();
}

void Mesh::setUvs(std::vector<Vec2> uvs) {
    if (uvs.size() != positions_.size()) {
        Log::error("mesh \"", name_, "\": ", uvs.size(), " uvs for ", positions_.size(), " vertices ignored");
        return;
    }
    uvs_ = std::move(uvs);
    changed();
}

void Mesh::setTriangles(std::vector<std::uint32_t> indices) {
    // Cuts an incomplete last triangle without a log line: 8 indices become 6. The loop below can
    // then read i + 2 freely.
    indices.resize(indices.size() / 3 * 3);
    const std::size_t n = positions_.size();
    std::vector<std::uint32_t> kept;
    kept.reserve(indices.size());
    // A triangle is dropped whole if one of its corners is out of range, so the groups of three
    // stay aligned. Positions must therefore be set before the triangles.
    for (std::size_t i = 0; i < indices.size(); i += 3)
        if (indices[i] < n && indices[i + 1] < n && indices[i + 2] < n)
            kept.insert(kept.end(), {indices[i], indices[i + 1], indices[i + 2]});
    if (kept.size() != indices.size())
        Log::error("mesh \"", name_, "\": ", (indices.size() - kept.size()) / 3,
                   " triangles name missing vertices and are dropped");
    indices_ = std::move(kept);
    changed();
}

void Mesh::set(std::vector<Vec3> positions, std::vector<Vec3> normals, std::vector<Vec2> uvs,
               std::vector<std::uint32_t> indices) {
    positions_ = std::move(positions);
    normals_ = std::move(normals);
    uvs_ = std::move(uvs);
    indices_.clear();
    // Runs after the positions are in place, which the range check needs, and before
    // matchAttributes(), which can compute missing normals only from triangles.
    setTriangles(std::move(indices));
    matchAttributes();
    recalculateBounds();
}

void Mesh::recalculateNormals() {
    std::vector<Vec3> sum(positions_.size(), Vec3(0));
    // Testing i + 2 rather than subtracting from the unsigned size keeps the loop correct for an
    // empty index list.
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const std::uint32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
        // The unnormalised cross product is twice the triangle's area: big faces weigh more.
        const Vec3 face = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
        sum[a] += face;
        sum[b] += face;
        sum[c] += face;
    }
    normals_.resize(positions_.size());
    for (std::size_t i = 0; i < sum.size(); ++i) {
        const float len = glm::length(sum[i]);
        // Vertices that no triangle uses, or whose faces cancel out or have no area, have a sum
        // near zero; they get an upward normal instead of a division by almost nothing.
        normals_[i] = len > 1e-12f ? sum[i] / len : Vec3(0, 1, 0);
    }
    changed();
}

void Mesh::recalculateBounds() {
    // Without this the box would keep its inverted starting limits, lo above hi.
    if (positions_.empty()) {
        bounds_ = {};
        return;
    }
    Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const Vec3& p : positions_) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bounds_ = {lo, hi};
}

int Mesh::bindForDraw() {
    // The first draw and a new GL context both land here: fresh names are made, and the reset of
    // uploaded_ forces them to be filled.
    if (!vao_ || generation_ != GlContext::generation()) {
        generation_ = GlContext::generation();
        uploaded_ = 0;
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ebo_);
    }
    glBindVertexArray(vao_);
    if (uploaded_ != version_) {
        // Interleaved: position (3), normal (3), uv (2); or the positions alone.
        const GLsizei floats = onlyPositions_ ? 3 : 8;
        std::vector<float> data;
        data.reserve(positions_.size() * std::size_t(floats));
        for (std::size_t i = 0; i < positions_.size(); ++i) {
            const Vec3& p = positions_[i];
            data.insert(data.end(), {p.x, p.y, p.z});
            if (onlyPositions_) continue;
            const Vec3& n = normals_[i];
            const Vec2& t = uvs_[i];
            data.insert(data.end(), {n.x, n.y, n.z, t.x, t.y});
        }
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_DYNAMIC_DRAW);
        // The vertex array remembers the element buffer bound while it is bound, so later draws
        // need only glBindVertexArray.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(std::uint32_t)), indices_.data(),
                     GL_DYNAMIC_DRAW);
        // With all attributes a vertex takes 8 * 4 = 32 bytes, normals starting at byte 12 and uvs
        // at 24; with positions alone it takes 12.
        const GLsizei stride = floats * GLsizei(sizeof(float));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        if (!onlyPositions_) {
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
        }
        uploaded_ = version_;
        uploadedIndices_ = int(indices_.size());
        // The arrays are emptied without changed(), so the versions still agree and the next call
        // does not upload empty data. The index count survives in uploadedIndices_.
        if (onlyOnGpu_) {
            positions_ = {};
            normals_ = {};
            uvs_ = {};
            indices_ = {};
        }
    }
    return uploadedIndices_;
}

} // namespace nj
