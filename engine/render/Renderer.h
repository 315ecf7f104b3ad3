// Renderer: draws the active scene once per frame, from the Render phase (order
// Draw2D::flushOrder, once the interface's quads are gathered): sun shadow map, solid meshes
// near to far (those at rest merged into StaticBatches), sky, blended meshes back to front,
// particles, at the quality's resolution: straight into the window at its own, else into a scene
// texture that SceneTarget scales up into it (the interface is drawn over that at the window's
// resolution; what its opaque quads cover is not shaded). The window makes one
// when its GL context is up; without a window there is none and nothing is drawn, at no cost.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/RenderQuality.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

namespace nj {

class Scene;
class Shader;
class ParticlePass;
class Overlay2D;
class SceneTarget;
class CloudLayer;
class RenderSettings;
class Mesh;
class MeshRenderer;
class Material;
class StaticBatches;

struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    int culled = 0; ///< mesh renderers outside the view
    int particles = 0;
    int shadowCasters = 0; ///< casters drawn into the sun's shadow map this frame (0 when it was kept)
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// The live renderer, or nullptr (headless).
    static Renderer* current() { return current_; }

    /// Builds what only scenes with a camera draw with (the lit, shadow and particle passes).
    /// The window asks for it once its first frame is shown, so that frame waits for none of
    /// it; a frame that needs it first builds it itself.
    void prepare();
    /// Draws `scene` into a drawable of `pixels` size.
    void drawScene(Scene& scene, glm::ivec2 pixels);
    /// Readies what `scene` draws with (its meshes' buffers and textures uploaded, the lit
    /// programs their materials use built, with a camera the scene texture made for `pixels`)
    /// without drawing it: for a scene not yet opened, so that its first frame does none of it.
    /// Reads the scene only; none of its components runs. `looks`: the qualities it may be drawn
    /// with, whose programs are all built now (a program built mid-level is a visible stall).
    void warmUp(Scene& scene, glm::ivec2 pixels, std::span<const RenderQuality> looks);
    /// Reads back the default framebuffer (the frame just drawn) and writes a PNG.
    bool saveScreenshot(const std::filesystem::path& file, glm::ivec2 pixels) const;

    /// What the frames from the next one on are drawn with.
    void setQuality(const RenderQuality& quality) { quality_ = quality; }
    /// The 3D scale the last frame was drawn with (1 before the first); a frame without a camera
    /// draws no 3D but tells the scale its quality would.
    float lastScale() const { return lastScale_; }

    Overlay2D& overlay() { return *overlay_; }
    const FrameStats& stats() const { return stats_; }
    /// Sums of every frame drawn so far, for the line at the end of a run.
    const FrameStats& totals() const { return totals_; }
    long framesDrawn() const { return framesDrawn_; }
    /// The shaders built so far build on this GPU.
    bool valid() const;

private:
    struct View;
    /// One mesh to draw with one material, gathered each frame into lists kept between frames.
    struct DrawItem {
        Mesh* mesh;
        Material* material;
        Mat4 model;
        float distance;
        int variant;   ///< which lit program (litTextured | litUnlit | litShadows | litPlain)
        bool mirrored; ///< negative scale: the triangles wind the other way round
    };

public:
    /// Texels [x0, x1) x [y0, y1) of the shadow map; empty when x0 >= x1 or y0 >= y1.
    struct TexelRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        static TexelRect whole();
        bool empty() const { return x0 >= x1 || y0 >= y1; }
        bool overlaps(const TexelRect& o) const {
            return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
        }
        /// The smallest rectangle holding both.
        TexelRect united(const TexelRect& o) const;
        /// Within the map.
        TexelRect clipped() const;
        /// Joins the rectangles that overlap until none do, and drops the empty ones: the same
        /// texels covered, each once.
        static void joinOverlapping(std::vector<TexelRect>& rects);
    };

private:
    struct Caster {
        Mesh* mesh;
        Mat4 model;
        TexelRect texels; ///< what it can darken
    };
    void drawShadows(Scene& scene, const View& view);
    /// Draws the casters that reach into `region`.
    void drawCasters(const std::vector<Caster>& casters, const TexelRect& region);
    /// `behindMeshes`: depth-tested against the solid meshes already drawn, filling what they left.
    void drawSky(const RenderSettings& settings, const View& view, bool behindMeshes);
    static constexpr int litTextured = 1, litUnlit = 2, litShadows = 4, litPlain = 8;
    /// The lit program for a variant, built on first use; nullptr if it does not build.
    Shader* litVariant(int variant);
    /// `look`: the quality's bits (lookBits()), of which an unlit material takes none.
    static int variantOf(const Material& material, int look);
    /// The bits of the lit variants that follow `quality`, shadows among them when `shadows`.
    static int lookBits(const RenderQuality& quality, bool shadows);
    void drawMeshes(Scene& scene, const RenderSettings& settings, const View& view, bool transparent);
    /// One draw of an item's mesh with the program in use; binds the mesh only when it is not
    /// `boundMesh` already (and then sets `count`, its indices).
    static void drawMesh(const DrawItem& item, const Mesh*& boundMesh, int& count);

    static inline Renderer* current_ = nullptr;
    std::array<std::unique_ptr<Shader>, 16> lit_;
    bool prepared_ = false; ///< the 3D passes are built (prepare())
    bool plainLitValid_ = false;
    std::unique_ptr<Shader> depth_, sky_, cloudlessSky_;
    std::unique_ptr<ParticlePass> particles_;
    std::unique_ptr<Overlay2D> overlay_;
    std::unique_ptr<SceneTarget> target_;
    std::unique_ptr<CloudLayer> clouds_;
    unsigned emptyVao_ = 0;
    // The sun's shadow map is drawn again only when a caster in its range moved, the set of
    // casters changed or the light's view did (the camera went a step); otherwise it is kept.
    unsigned shadowFbo_ = 0, shadowMap_ = 0;
    Mat4 shadowMatrix_{1};
    Mat4 staticMatrix_{0};                         ///< the light's matrix the map was drawn with
    std::uint64_t staticKey_ = 0;                  ///< which casters at rest are in it
    std::vector<TexelRect> moversLast_, movedNow_; ///< texels of the casters that moved last frame, this frame
    std::vector<TexelRect> dirty_;                 ///< texels the map draws again this frame
    std::vector<std::pair<const MeshRenderer*, Mat4>> lastModels_; ///< every renderer's last world matrix
    std::vector<Caster> statics_, movers_;
    std::unique_ptr<StaticBatches> batches_;
    std::vector<DrawItem> items_;
    bool shadowsOn_ = false;
    bool shadowsWanted_ = true;
    Vec3 sunDir_{0, -1, 0};   ///< the way sunlight travels this frame
    Vec3 sunColour_{1, 1, 1}; ///< colour times intensity
    RenderQuality quality_;
    float lastScale_ = 1;
    FrameStats stats_, totals_;
    long framesDrawn_ = 0;
};

} // namespace nj
