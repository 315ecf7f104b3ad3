// QuadBuffer: a vertex array for quads streamed in every frame (four vertices each, drawn as two
// triangles) with an index buffer that grows to fit. The 2D overlay and the particle pass each
// draw through one. GL objects: create and use it with a current context only.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace nj {

class QuadBuffer {
public:
    struct Attribute {
        unsigned location; ///< shader attribute location
        int floats;        ///< components, packed one after the other in this order
    };
    explicit QuadBuffer(std::initializer_list<Attribute> layout);
    ~QuadBuffer();
    QuadBuffer(const QuadBuffer&) = delete;
    QuadBuffer& operator=(const QuadBuffer&) = delete;

    int floatsPerVertex() const { return floatsPerVertex_; }
    /// Binds the vertex array and sends `vertices` (four vertices a quad), first growing the
    /// indices when there are more quads than ever before. Draw with glDrawElements after it.
    void upload(const std::vector<float>& vertices);

private:
    unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
    int floatsPerVertex_ = 0;
    std::size_t indexCapacity_ = 0; ///< quads the index buffer holds
};

} // namespace nj
