// Renderer: draws the active scene into the window's default framebuffer once per frame, from
// the Render phase (order Draw2D::sceneOrder): sun shadow map, sky, solid meshes, blended meshes
// back to front, particles. The window makes one when its GL context is up; without a window
// there is none and nothing is drawn, at no cost.
#pragma once

#include "engine/core/Math.h"

#include <filesystem>
#include <memory>

namespace nj {

class Scene;
class Shader;
class ParticlePass;
class Overlay2D;
class RenderSettings;

struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    int culled = 0;    ///< mesh renderers outside the view
    int particles = 0;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// The live renderer, or nullptr (headless).
    static Renderer* current() { return current_; }

    /// Draws `scene` into a drawable of `pixels` size.
    void drawScene(Scene& scene, glm::ivec2 pixels);
    /// Reads back the default framebuffer (the frame just drawn) and writes a PNG.
    bool saveScreenshot(const std::filesystem::path& file, glm::ivec2 pixels) const;

    Overlay2D& overlay() { return *overlay_; }
    const FrameStats& stats() const { return stats_; }
    bool valid() const;

private:
    struct View;
    void drawShadows(Scene& scene, const View& view);
    void drawSky(const RenderSettings& settings, const View& view);
    void drawMeshes(Scene& scene, const RenderSettings& settings, const View& view, bool transparent);

    static inline Renderer* current_ = nullptr;
    std::unique_ptr<Shader> lit_, depth_, sky_;
    std::unique_ptr<ParticlePass> particles_;
    std::unique_ptr<Overlay2D> overlay_;
    unsigned emptyVao_ = 0;
    unsigned shadowFbo_ = 0, shadowMap_ = 0;
    Mat4 shadowMatrix_{1};
    bool shadowsOn_ = false;
    bool shadowsWanted_ = true;
    Vec3 sunDir_{0, -1, 0};  ///< the way sunlight travels this frame
    Vec3 sunColour_{1, 1, 1}; ///< colour times intensity
    FrameStats stats_;
};

} // namespace nj
