/*
 * Keeps interleaved quad vertices and their indices in GL buffers. The constructor records the
 * vertex layout once; each upload replaces the vertex data but rewrites the indices only when they
 * run short, since their pattern does not depend on the vertices.
 */
#include "engine/render/QuadBuffer.h"

#include "engine/render/Gl.h"

#include <algorithm>
#include <cstdint>

namespace nj {

QuadBuffer::QuadBuffer(std::initializer_list<Attribute> layout) {
    for (const Attribute& a : layout) floatsPerVertex_ += a.floats;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = GLsizei(floatsPerVertex_ * sizeof(float));
    std::size_t offset = 0;
    for (const Attribute& a : layout) {
        glEnableVertexAttribArray(a.location);
        // Captures the buffer now bound to GL_ARRAY_BUFFER, so vbo_ must be bound first.
        // Attributes of 2, 2 and 4 floats get byte offsets 0, 8 and 16, stride 32.
        glVertexAttribPointer(a.location, a.floats, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset * sizeof(float)));
        offset += std::size_t(a.floats);
    }
    glBindVertexArray(0);
}

QuadBuffer::~QuadBuffer() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ebo_);
}

void QuadBuffer::upload(const std::vector<float>& vertices) {
    glBindVertexArray(vao_);
    const std::size_t quads = vertices.size() / (4 * std::size_t(floatsPerVertex_));
    if (quads > indexCapacity_) {
        // Doubling keeps regrowth rare; 256 quads cover a whole menu at once.
        indexCapacity_ = std::max(quads, std::max<std::size_t>(256, indexCapacity_ * 2));
        std::vector<std::uint32_t> idx;
        idx.reserve(indexCapacity_ * 6);
        for (std::uint32_t q = 0; q < indexCapacity_; ++q) {
            const std::uint32_t b = q * 4;
            // Corners run in a zigzag, not round the edge: quad 1 gives triangles 4 5 6 and 5 7 6,
            // sharing edge 5-6.
            idx.insert(idx.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2});
        }
        // The bound vertex array remembers this binding, so vao_ must be bound before it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(std::uint32_t)), idx.data(),
                     GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(), GL_STREAM_DRAW);
}

} // namespace nj
