// Overlay2D: the batch behind Draw2D: a frame's quads collected in window pixels and sent at its
// end in one upload, drawn in as few draws as the texture and clip changes allow. Owned by the
// renderer; Draw2D's calls forward here.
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

    /// A drawable region, GL's way round: x, y from the bottom left, width, height.
    struct PixelRect {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const PixelRect&) const = default;
    };

    void beginFrame(glm::ivec2 pixels);
    void quad(const Quad2D& q);
    void pushClip(const Rect2D& r);
    void popClip();
    /// Draws the frame's quads over what is in the bound framebuffer, and forgets them.
    void flush();
    int quadsThisFrame() const { return quads_; }

private:
    struct Batch {
        const Texture* texture;
        bool clipped;
        Rect2D clip;
        std::size_t firstQuad, quads;
    };
    /// Window pixels to the drawable pixels they touch.
    PixelRect toPixels(const Rect2D& r) const;
    std::unique_ptr<Shader> shader_, flat_;
    QuadBuffer buffer_;
    std::vector<float> vertices_;
    std::vector<Batch> batches_;
    std::vector<Rect2D> clips_;
    bool clipChanged_ = false; ///< the next quad starts a batch under the new clip
    glm::ivec2 pixels_{0, 0};
    int quads_ = 0;
};

} // namespace nj
