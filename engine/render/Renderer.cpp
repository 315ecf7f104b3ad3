// Index: set-up, the frame (camera, passes), shadow map, sky, meshes, readying a scene ahead, screenshot.
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/CloudLayer.h"
#include "engine/render/Gl.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Overlay2D.h"
#include "engine/render/ParticlePass.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SceneTarget.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/StaticBatches.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <functional>
#include <limits>

namespace nj {

constexpr int shadowSize = 1024;      ///< shadow map texels per side
constexpr float shadowReach = 60.0f;  ///< half the side of the shadowed square ahead of the camera, metres
constexpr float shadowDepth = 260.0f; ///< metres the sun's view reaches
constexpr int shadowStepTexels = 128; ///< the shadowed square follows the camera in steps of this many texels
constexpr float solidBand = 8.0f;     ///< metres of distance whose solid draws are sorted as one

Renderer::TexelRect Renderer::TexelRect::whole() { return {0, 0, shadowSize, shadowSize}; }

Renderer::TexelRect Renderer::TexelRect::clipped() const {
    TexelRect r{std::max(x0, 0), std::max(y0, 0), std::min(x1, shadowSize), std::min(y1, shadowSize)};
    return r.empty() ? TexelRect{} : r;
}

void Renderer::TexelRect::joinOverlapping(std::vector<TexelRect>& rects) {
    std::erase_if(rects, [](const TexelRect& r) { return r.empty(); });
    // A joined rectangle can reach others it did not before, so look again until nothing joins.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size();)
                if (rects[i].overlaps(rects[j])) {
                    rects[i] = rects[i].united(rects[j]);
                    rects[j] = rects.back();
                    rects.pop_back();
                    joined = true;
                } else {
                    ++j;
                }
    }
}

Renderer::TexelRect Renderer::TexelRect::united(const TexelRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

struct Renderer::View {
    Mat4 view{1}, projection{1}, viewProj{1};
    Vec3 position{0}, forward{0, 0, 1}, right{1, 0, 0}, up{0, 1, 0};
    Vec4 planes[6];
};

namespace {

/// The six planes of a view-projection matrix (Gribb and Hartmann), pointing inwards.
void extractPlanes(const Mat4& m, Vec4 (&planes)[6]) {
    const Mat4 t = glm::transpose(m);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
    for (auto& p : planes) p /= glm::length(Vec3(p));
}

bool sphereVisible(const Vec4 (&planes)[6], Vec3 centre, float radius) {
    for (const auto& p : planes)
        if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
    return true;
}

Vec3 sunDirection(Scene& scene, const RenderSettings& settings, Vec3& colour, bool& shadows) {
    auto* world = scene.findService<RenderWorld>();
    if (world && !world->lights.empty()) {
        const Light& l = *world->lights.front();
        colour = Vec3(l.color) * l.intensity;
        shadows = l.shadows;
        return glm::normalize(l.transform().forward());
    }
    colour = Vec3(settings.sun.color) * settings.sun.intensity;
    shadows = true;
    return glm::normalize(settings.sun.direction);
}

/// A depth texture for the sun's view and a framebuffer drawing into it; 0 when the GPU has none.
unsigned makeShadowTarget(unsigned& texture) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Sixteen bits: over the sun's 260 m a step is 4 mm, far below the lookup's bias.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, shadowSize, shadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    unsigned fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteFramebuffers(1, &fbo);
        return 0;
    }
    return fbo;
}

/// Shadow map texels from a place in the sun's view, -1..1 across the map.
Vec2 texelAt(const Mat4& lightMatrix, Vec3 world) {
    return (Vec2(lightMatrix * Vec4(world, 1)) * 0.5f + 0.5f) * float(shadowSize);
}

/// The shadow map texels a box reaching from `low` to `high` (texels) can darken, two texels wider
/// all round for the filter's taps.
Renderer::TexelRect texelsAround(Vec2 low, Vec2 high) {
    constexpr float taps = 2;
    const Renderer::TexelRect r{int(std::floor(low.x - taps)), int(std::floor(low.y - taps)),
                                int(std::ceil(high.x + taps)), int(std::ceil(high.y + taps))};
    return r.clipped();
}

/// The shadow map texels a sphere can darken.
Renderer::TexelRect texelsCovered(const Mat4& lightMatrix, Vec3 centre, float radius) {
    const Vec2 at = texelAt(lightMatrix, centre);
    const float reach = radius / (2 * shadowReach) * float(shadowSize);
    return texelsAround(at - reach, at + reach);
}

/// The shadow map texels a mesh's box, placed by `model`, can darken: for a long mesh (a blimp's
/// envelope) far fewer than its bounding sphere's, and a mover's are drawn again every frame.
Renderer::TexelRect texelsCovered(const Mat4& lightMatrix, const Bounds& box, const Mat4& model) {
    Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner(i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y, i & 4 ? box.max.z : box.min.z);
        const Vec2 at = texelAt(lightMatrix, Vec3(model * Vec4(corner, 1)));
        low = glm::min(low, at);
        high = glm::max(high, at);
    }
    return texelsAround(low, high);
}

/// How far below the horizon, as the tangent of the angle ahead, the sky is drawn behind the
/// meshes: about 3.4 degrees. Below it the frame keeps its clear colour, the sky's ground colour;
/// there the ground and the stands hide the sky anyway, and a software rasteriser shades every
/// pixel of the sky's polygon, hidden or not.
constexpr float skyBelowHorizon = 0.06f;

/// The corners, in normalised device coordinates, of the part of the screen the sky is drawn on:
/// all of it, or behind the meshes the part above a plane through the eye tilted down ahead by
/// skyBelowHorizon (a plane: its edge on the screen is a straight line). Empty when none is left.
std::vector<Vec2> skyCorners(const Mat4& inverseViewProj, Vec3 forward, bool behindMeshes) {
    std::vector<Vec2> square = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    if (!behindMeshes) return square;
    // A direction d is kept when dot(d, up + skyBelowHorizon * ahead) >= 0, ahead the camera's
    // forward along the ground; d is linear in the screen position, so this is a half-plane.
    Vec3 ahead(forward.x, 0, forward.z);
    ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : Vec3(0, 0, 1);
    const Vec3 normal = Vec3(0, 1, 0) + skyBelowHorizon * ahead;
    const auto side = [&](Vec2 p) {
        const Vec4 far = inverseViewProj * Vec4(p, 1, 1);
        return glm::dot(Vec3(far) / far.w, normal);
    };
    std::vector<Vec2> kept;
    for (std::size_t i = 0; i < square.size(); ++i) {
        const Vec2 a = square[i], b = square[(i + 1) % square.size()];
        const float sa = side(a), sb = side(b);
        if (sa >= 0) kept.push_back(a);
        if ((sa >= 0) != (sb >= 0)) kept.push_back(a + (b - a) * (sa / (sa - sb)));
    }
    return kept.size() >= 3 ? kept : std::vector<Vec2>{};
}

std::unique_ptr<Shader> makeCloudlessSky() {
    return std::make_unique<Shader>("sky", shaders::skyVertex, shaders::skyFragment, "#define CLOUDLESS\n");
}

/// The scene texture for a window of `window` pixels at `scale` of its resolution.
glm::ivec2 scenePixelsOf(glm::ivec2 window, float scale) {
    const Vec2 scaled = glm::round(Vec2(window) * std::clamp(scale, 0.25f, 1.0f));
    return glm::max(glm::ivec2(scaled), glm::ivec2(1));
}

float boundingRadius(const Mesh& mesh, const Transform& t) {
    const Vec3 scale = t.lossyScale();
    return glm::length(mesh.bounds().size()) * 0.5f *
           std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}

} // namespace

Renderer::Renderer()
    : sky_(std::make_unique<Shader>("sky", shaders::skyVertex, shaders::skyFragment)),
      overlay_(std::make_unique<Overlay2D>()), batches_(std::make_unique<StaticBatches>()) {
    glGenVertexArrays(1, &emptyVao_);
    current_ = this;
}

void Renderer::prepare() {
    if (prepared_) return;
    prepared_ = true;
    depth_ = std::make_unique<Shader>("depth", shaders::depthVertex, shaders::depthFragment);
    particles_ = std::make_unique<ParticlePass>();
    target_ = std::make_unique<SceneTarget>();
    if (!target_->valid()) Log::warn("renderer: no scene texture on this GPU; the scene draws at the window's size");
    // The plain lit program is made at once: if it does not build, none of its variants will.
    plainLitValid_ = litVariant(0) != nullptr;
    shadowFbo_ = makeShadowTarget(shadowMap_);
    if (!shadowFbo_) Log::warn("renderer: no shadow map on this GPU");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!plainLitValid_ || !depth_->valid()) Log::error("renderer: the 3D shaders do not build on this GPU");
}

Renderer::~Renderer() {
    if (current_ == this) current_ = nullptr;
    glDeleteVertexArrays(1, &emptyVao_);
    if (shadowMap_) glDeleteTextures(1, &shadowMap_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
}

bool Renderer::valid() const { return sky_->valid() && (!prepared_ || (plainLitValid_ && depth_->valid())); }

void Renderer::drawScene(Scene& scene, glm::ivec2 pixels) {
    GlContext::collect();
    stats_ = {};
    lastScale_ = quality_.scale;
    glViewport(0, 0, pixels.x, pixels.y);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    const RenderSettings& settings = RenderSettings::of(scene);
    // A sky of one colour (the splash's) costs a clear, not a pass of its shader over every pixel.
    const SkyLook& sky = settings.skyOrDefault().sky;
    const bool skyPass = !sky.flat();
    // Under a sky pass, what no mesh covers below the sky's part of the screen is its ground colour.
    const Vec3 clear = skyPass ? Vec3(sky.ground) : Vec3(sky.top);
    glClearColor(clear.r, clear.g, clear.b, 1);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Camera* camera = valid() ? Camera::main(scene) : nullptr;
    if (camera) prepare(); // normally done already, after the first frame was shown
    // The scene target's pass writes every window pixel of a camera's frame; other frames clear it.
    if (!camera || !valid() || !target_->valid()) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!valid()) return;
    sunDir_ = sunDirection(scene, settings, sunColour_, shadowsWanted_);
    const float aspect = float(pixels.x) / float(std::max(1, pixels.y));
    View v;
    if (!camera) {
        // A scene of menus only still shows its sky behind them, seen looking ahead.
        v.view = glm::lookAtLH(Vec3(0), Vec3(0, 0, 1), Vec3(0, 1, 0));
        v.projection = glm::perspectiveLH_NO(glm::radians(60.0f), aspect, 0.3f, 1000.0f);
        if (skyPass) drawSky(settings, v, false);
        return;
    }
    const Transform& t = camera->transform();
    v.position = t.position();
    v.forward = t.forward();
    v.right = t.right();
    v.up = t.up();
    v.view = camera->view();
    v.projection = camera->projection(aspect);
    v.viewProj = v.projection * v.view;
    extractPlanes(v.viewProj, v.planes);
    // Without a scene texture there is only the window to draw into, at its size.
    const glm::ivec2 scenePixels = target_->valid() ? scenePixelsOf(pixels, quality_.scale) : pixels;
    target_->begin(scenePixels, pixels);
    glViewport(0, 0, scenePixels.x, scenePixels.y);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (auto* world = scene.findService<RenderWorld>()) batches_->update(world->renderers, world);
    drawShadows(scene, v);
    glViewport(0, 0, scenePixels.x, scenePixels.y);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW); // clockwise from the front: the left-handed world's winding
    drawMeshes(scene, settings, v, false);
    // The sky after the solid meshes: its clouds are costly per pixel, so only the open sky pays.
    glDisable(GL_CULL_FACE);
    if (skyPass) drawSky(settings, v, true);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    drawMeshes(scene, settings, v, true);
    if (auto* world = scene.findService<RenderWorld>())
        stats_.particles = particles_->draw(world->particles, v.viewProj, v.position, v.right, v.up);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    target_->finish(pixels);
    ++framesDrawn_;
    totals_.drawCalls += stats_.drawCalls;
    totals_.triangles += stats_.triangles;
    totals_.culled += stats_.culled;
    totals_.particles += stats_.particles;
    totals_.shadowCasters += stats_.shadowCasters;
}

void Renderer::drawShadows(Scene& scene, const View& v) {
    const Vec3 sun = sunDir_;
    shadowsOn_ = shadowsWanted_ && shadowFbo_ && quality_.shadows();
    if (!shadowsOn_) return;
    // Shadow the square of ground the camera mostly looks at, seen from the sun.
    const Vec3 focus = v.position + v.forward * (shadowReach * 0.7f);
    const Vec3 up = std::abs(sun.y) > 0.95f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    // Move the sun's view in whole steps of texels, across and along the light: shadow edges do
    // not crawl as the camera moves, and the static casters' map holds until it has gone a step.
    const Mat4 rotation = glm::lookAtLH(Vec3(0), sun, up);
    const float step = 2 * shadowReach / float(shadowSize) * float(shadowStepTexels);
    const Vec3 snapped = glm::round(Vec3(rotation * Vec4(focus, 1)) / step) * step;
    const Mat4 lightView =
        glm::translate(Mat4(1), Vec3(-snapped.x, -snapped.y, shadowDepth * 0.5f - snapped.z)) * rotation;
    const Mat4 lightProj = glm::orthoLH_NO(-shadowReach, shadowReach, -shadowReach, shadowReach, 0.0f, shadowDepth);
    shadowMatrix_ = lightProj * lightView;

    // Sort this frame's casters in range into those that stayed put since the last frame and
    // those that moved; a key over the static ones tells when their map must be drawn again.
    statics_.clear();
    movers_.clear();
    std::uint64_t key = 1469598103934665603ull;
    Vec4 planes[6];
    extractPlanes(shadowMatrix_, planes);
    auto* world = scene.findService<RenderWorld>();
    const std::size_t count = world ? world->renderers.size() : 0;
    if (lastModels_.size() != count) lastModels_.resize(count, {nullptr, Mat4(0)});
    for (std::size_t i = 0; i < count; ++i) {
        MeshRenderer* r = world->renderers[i];
        const Mat4 model = r->transform().localToWorld();
        const bool moved = lastModels_[i].first != r || lastModels_[i].second != model;
        lastModels_[i] = {r, model};
        if (!r->castShadows || batches_->batched(r)) continue;
        auto* filter = r->filter();
        if (!filter || !filter->drawnMesh()) continue;
        Mesh& mesh = *filter->drawnMesh();
        const Vec3 centre(model * Vec4(mesh.bounds().center(), 1));
        const float radius = boundingRadius(mesh, r->transform());
        if (!sphereVisible(planes, centre, radius)) continue;
        const auto& materials = r->sharedMaterials();
        if (materials.empty() || materials.front()->transparent || materials.front()->shading != Shading::Lit) continue;
        const Caster caster{&mesh, model, texelsCovered(shadowMatrix_, mesh.bounds(), model)};
        if (moved) {
            movers_.push_back(caster);
        } else {
            statics_.push_back(caster);
            key = (key ^ std::uint64_t(reinterpret_cast<std::uintptr_t>(r))) * 1099511628211ull;
        }
    }
    for (const StaticBatches::Batch* b : batches_->casters()) {
        if (!sphereVisible(planes, b->centre, b->radius)) continue;
        statics_.push_back({b->mesh.get(), Mat4(1), texelsCovered(shadowMatrix_, b->centre, b->radius)});
    }
    key = (key ^ batches_->generation()) * 1099511628211ull;
    key ^= statics_.size();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE); // thin and open meshes cast from both sides
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    depth_->use();
    depth_->set("uViewProj", shadowMatrix_);
    glViewport(0, 0, shadowSize, shadowSize);
    // A copy of a static map each frame costs as much as drawing the casters again, so the map
    // is kept while nothing in it moved. When only some casters moved, just the texels under
    // where they were and where they are now are cleared and drawn again (scissored), with the
    // casters that reach into them; a new set of resting casters or a new view draws it whole.
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    movedNow_.clear();
    for (const Caster& c : movers_) movedNow_.push_back(c.texels);
    if (key != staticKey_ || shadowMatrix_ != staticMatrix_) {
        glClear(GL_DEPTH_BUFFER_BIT);
        drawCasters(statics_, TexelRect::whole());
        drawCasters(movers_, TexelRect::whole());
        staticKey_ = key;
        staticMatrix_ = shadowMatrix_;
    } else {
        // Each patch apart: a truck and a blimp far from it do not redraw the map between them.
        dirty_.assign(moversLast_.begin(), moversLast_.end());
        dirty_.insert(dirty_.end(), movedNow_.begin(), movedNow_.end());
        TexelRect::joinOverlapping(dirty_);
        if (!dirty_.empty()) glEnable(GL_SCISSOR_TEST);
        for (const TexelRect& r : dirty_) {
            glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
            glClear(GL_DEPTH_BUFFER_BIT);
            drawCasters(statics_, r);
            drawCasters(movers_, r);
        }
        glDisable(GL_SCISSOR_TEST);
    }
    std::swap(moversLast_, movedNow_);
    glDisable(GL_POLYGON_OFFSET_FILL);
    target_->bind();
}

void Renderer::drawCasters(const std::vector<Caster>& casters, const TexelRect& region) {
    for (const Caster& c : casters) {
        if (!c.texels.overlaps(region)) continue;
        depth_->set("uModel", c.model);
        const int count = c.mesh->bindForDraw();
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
        ++stats_.shadowCasters;
    }
}

void Renderer::drawSky(const RenderSettings& settings, const View& v, bool behindMeshes) {
    // The cloud layer is drawn the first time a sky is (a flat sky never needs it), before this
    // pass sets its state: drawing it uses a program and depth state of its own.
    if (!clouds_) clouds_ = std::make_unique<CloudLayer>();
    const Material& m = settings.skyOrDefault();
    if (!quality_.clouds() && !cloudlessSky_) cloudlessSky_ = makeCloudlessSky();
    Shader& sky = quality_.clouds() || !cloudlessSky_->valid() ? *sky_ : *cloudlessSky_;
    if (behindMeshes) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    sky.use();
    // The sky ignores where the camera is: only the direction of each pixel matters.
    Mat4 rotationOnly = v.view;
    rotationOnly[3] = Vec4(0, 0, 0, 1);
    const Mat4 inverseViewProj = glm::inverse(v.projection * rotationOnly);
    sky.set("uInverseViewProj", inverseViewProj);
    sky.set("uTop", Vec3(m.sky.top));
    sky.set("uHorizon", Vec3(m.sky.horizon));
    sky.set("uGround", Vec3(m.sky.ground));
    sky.set("uSunDir", -sunDir_);
    sky.set("uSunColor", sunColour_);
    sky.set("uSunDisc", Vec2(std::cos(m.sky.sunSize * 1.2f), std::cos(m.sky.sunSize)));
    sky.set("uSunGlow", m.sky.sunGlow);
    sky.set("uClouds", m.sky.clouds);
    sky.set("uCloudNoise", 0);
    sky.set("uCloudPeriod", CloudLayer::period);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, clouds_->texture());
    glBindVertexArray(emptyVao_);
    const std::vector<Vec2> corners = skyCorners(inverseViewProj, v.forward, behindMeshes);
    sky.set("uCorners", corners);
    if (!corners.empty()) glDrawArrays(GL_TRIANGLE_FAN, 0, GLsizei(corners.size()));
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
}

Shader* Renderer::litVariant(int variant) {
    std::unique_ptr<Shader>& shader = lit_[std::size_t(variant)];
    if (!shader) {
        std::string defines;
        if (variant & litTextured) defines += "#define TEXTURED\n";
        if (variant & litUnlit) defines += "#define UNLIT\n";
        if (variant & litShadows) defines += "#define SHADOWS\n";
        if (variant & litPlain) defines += "#define PLAIN_LIGHT\n";
        shader = std::make_unique<Shader>("lit", shaders::litVertex, shaders::litFragment, defines);
    }
    return shader->valid() ? shader.get() : nullptr;
}

int Renderer::variantOf(const Material& m, int look) {
    const bool unlit = m.shading == Shading::Unlit;
    return (m.texture ? litTextured : 0) | (unlit ? litUnlit : look);
}

int Renderer::lookBits(const RenderQuality& quality, bool shadows) {
    int bits = quality.plainLight() ? litPlain : 0;
    if (shadows && quality.shadows()) bits |= litShadows;
    return bits;
}

void Renderer::warmUp(Scene& scene, glm::ivec2 pixels, std::span<const RenderQuality> looks) {
    prepare();
    if (!valid()) return;
    if (scene.findComponent<Camera>()) {
        target_->begin(scenePixelsOf(pixels, quality_.scale), pixels);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); // never shown: its first frame clears it again
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // The sun the first frame will light with: the scene's first light, else the settings' sun.
    const std::vector<Light*> lights = scene.findComponents<Light>();
    const bool shadows = shadowFbo_ && (lights.empty() || lights.front()->shadows);
    for (MeshRenderer* r : scene.findComponents<MeshRenderer>()) {
        MeshFilter* filter = r->filter();
        if (!filter || !filter->drawnMesh() || filter->drawnMesh()->triangleCount() == 0) continue;
        filter->drawnMesh()->bindForDraw();
        for (const MaterialPtr& m : r->sharedMaterials()) {
            if (!m || m->shading == Shading::Sky) continue;
            for (const RenderQuality& look : looks) litVariant(variantOf(*m, lookBits(look, shadows)));
            if (m->texture) m->texture->glTexture();
        }
    }
    for (const RenderQuality& look : looks)
        if (!look.clouds() && !cloudlessSky_) cloudlessSky_ = makeCloudlessSky();
    glBindVertexArray(0);
}

void Renderer::drawMeshes(Scene& scene, const RenderSettings& settings, const View& v, bool transparent) {
    auto* world = scene.findService<RenderWorld>();
    if (!world) return;
    items_.clear();
    const int look = lookBits(quality_, shadowsOn_);
    for (MeshRenderer* r : world->renderers) {
        if (!transparent && batches_->batched(r)) continue;
        auto* filter = r->filter();
        if (!filter || !filter->drawnMesh() || filter->drawnMesh()->triangleCount() == 0) continue;
        Mesh* mesh = filter->drawnMesh().get();
        const Mat4 model = r->transform().localToWorld();
        const Vec3 centre(model * Vec4(mesh->bounds().center(), 1));
        if (!sphereVisible(v.planes, centre, boundingRadius(*mesh, r->transform()))) {
            if (!transparent) ++stats_.culled;
            continue;
        }
        for (const MaterialPtr& m : r->sharedMaterials()) {
            if (!m || m->transparent != transparent || m->shading == Shading::Sky) continue;
            // A mirrored object (negative scale) turns its triangles' winding round.
            const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
            items_.push_back(
                {mesh, m.get(), model, glm::dot(centre - v.position, v.forward), variantOf(*m, look), mirrored});
        }
    }
    if (!transparent)
        for (const StaticBatches::Batch* b : batches_->batches()) {
            if (!sphereVisible(v.planes, b->centre, b->radius)) {
                stats_.culled += b->members;
                continue;
            }
            items_.push_back({b->mesh.get(), b->material.get(), Mat4(1), glm::dot(b->centre - v.position, v.forward),
                              variantOf(*b->material, look), false});
        }
    std::vector<DrawItem>& items = items_;
    if (items.empty()) return;
    if (transparent) {
        std::sort(items.begin(), items.end(),
                  [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        // Solid draws near to far in bands, so nearer surfaces hide what lies behind them before
        // it is shaded; within a band in runs of one program, material and mesh, each bound once.
        std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
            const int bandA = int(a.distance / solidBand), bandB = int(b.distance / solidBand);
            if (bandA != bandB) return bandA < bandB;
            if (a.variant != b.variant) return a.variant < b.variant;
            return a.material != b.material ? std::less<>()(a.material, b.material) : std::less<>()(a.mesh, b.mesh);
        });
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glActiveTexture(GL_TEXTURE0);
    Shader* shader = nullptr;
    int program = -1;
    const Material* last = nullptr;
    const Mesh* boundMesh = nullptr;
    int count = 0;
    for (const DrawItem& it : items) {
        if (it.variant != program) {
            program = it.variant;
            shader = litVariant(program);
            last = nullptr;
            if (!shader) continue;
            shader->use();
            shader->set("uViewProj", v.viewProj);
            shader->set("uShadowMatrix", shadowMatrix_);
            shader->set("uLightDir", sunDir_);
            shader->set("uLightColor", sunColour_);
            shader->set("uAmbientSky", Vec3(settings.ambientSky));
            shader->set("uAmbientGround", Vec3(settings.ambientGround));
            shader->set("uCameraPos", v.position);
            shader->set("uFogColor", Vec3(settings.fogColor()));
            const float fogSpan = std::max(settings.fog.end, settings.fog.start + 1) - settings.fog.start;
            shader->set("uFog", Vec3(settings.fog.start, 1 / fogSpan, settings.fog.on ? 1.0f : 0.0f));
            shader->set("uTexture", 0);
            shader->set("uShadowMap", 1);
        }
        if (!shader) continue;
        if (it.material != last) {
            const Material& m = *it.material;
            shader->set("uColor", m.color);
            shader->set("uSpecular", m.specular);
            shader->set("uGloss", std::clamp(m.gloss, 1.0f, 512.0f));
            shader->set("uEmission", m.emission);
            shader->set("uUvTransform", Vec4(m.mainTextureScale(), m.mainTextureOffset()));
            if (m.texture) glBindTexture(GL_TEXTURE_2D, m.texture->glTexture());
            last = it.material;
        }
        shader->set("uModel", it.model);
        shader->set("uNormalMatrix", glm::inverseTranspose(glm::mat3(it.model)));
        drawMesh(it, boundMesh, count);
        ++stats_.drawCalls;
        stats_.triangles += count / 3;
    }
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
}

void Renderer::drawMesh(const DrawItem& it, const Mesh*& boundMesh, int& count) {
    // A mirrored object (negative scale) turns its triangles' winding round.
    if (it.mirrored) glFrontFace(GL_CCW);
    if (it.mesh != boundMesh) {
        count = it.mesh->bindForDraw();
        boundMesh = it.mesh;
    }
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
    if (it.mirrored) glFrontFace(GL_CW);
}

bool Renderer::saveScreenshot(const std::filesystem::path& file, glm::ivec2 pixels) const {
    if (pixels.x <= 0 || pixels.y <= 0) return false;
    std::vector<std::uint8_t> rows(std::size_t(pixels.x) * std::size_t(pixels.y) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, pixels.x, pixels.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL reads bottom row first; PNG wants the top first. The window has no use for alpha.
    const std::size_t stride = std::size_t(pixels.x) * 4;
    std::vector<std::uint8_t> flipped(rows.size());
    for (int y = 0; y < pixels.y; ++y)
        std::copy_n(rows.begin() + std::ptrdiff_t(std::size_t(pixels.y - 1 - y) * stride), stride,
                    flipped.begin() + std::ptrdiff_t(std::size_t(y) * stride));
    for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!stbi_write_png(file.string().c_str(), pixels.x, pixels.y, 4, flipped.data(), int(stride))) {
        Log::error("screenshot: cannot write ", file.string());
        return false;
    }
    return true;
}

} // namespace nj
