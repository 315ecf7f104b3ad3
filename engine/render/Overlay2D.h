// Overlay2D: the batch behind Draw2D: quads collected in window pixels, sent in as few draws as
// the texture and clip changes allow. Owned by the renderer; Draw2D's calls forward here.
#pragma once

#include "engine/render/Draw2D.h"
#include "engine/render/QuadBuffer.h"

#include <memory>
#include <vector>

namespace nj {

class Shader;

class Overlay2D {
public:
    Overlay2D();
    ~Overlay2D();

    void beginFrame(glm::ivec2 pixels);
    void quad(const Quad2D& q);
    void pushClip(const Rect2D& r);
    void popClip();
    void flush();
    int quadsThisFrame() const { return quads_; }

private:
    void applyClip();
    std::unique_ptr<Shader> shader_, flat_;
    QuadBuffer buffer_;
    std::vector<float> vertices_;
    const Texture* texture_ = nullptr;
    std::vector<Rect2D> clips_;
    glm::ivec2 pixels_{0, 0};
    int quads_ = 0;
};

} // namespace nj
