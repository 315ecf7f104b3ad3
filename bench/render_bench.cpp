// What drawing costs: a level-sized frame through the offscreen window (software GL here, so
// the figure is an upper bound), the same scene headless (no window: drawing must cost nothing),
// and one dent of a truck body re-sent to the GPU.
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

#include <benchmark/benchmark.h>

namespace {

using namespace nj;

/// 400 boxes along a road, a camera behind them and a fire of 300 particles.
void buildLevel() {
    Runtime::reset();
    Scene& scene = SceneManager::run(std::make_unique<Scene>("Bench"));
    SceneObject& cam = scene.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 4, -10});
    cam.transform().lookAt({0, 0, 20});
    cam.addComponent<Camera>();
    const MeshPtr box = primitives::box({1, 1, 1}, 4);
    auto paint = std::make_shared<Material>();
    paint->color = {0.85f, 0.25f, 0.2f, 1};
    for (int i = 0; i < 400; ++i) {
        SceneObject& o = scene.createObject("Prop");
        o.transform().setPosition({float(i % 8) * 3 - 12, 0.5f, float(i / 8) * 4});
        o.addComponent<MeshFilter>().setSharedMesh(box);
        o.addComponent<MeshRenderer>().setSharedMaterial(paint);
    }
    SceneObject& fire = scene.createObject("Fire");
    auto& p = fire.addComponent<ParticleSystem>();
    p.emitRate = 300;
    p.lifetime = 1;
    p.additive = true;
}

void BM_LevelFrameOffscreen(benchmark::State& state) {
    DisplayOptions o;
    o.width = 1280;
    o.height = 720;
    o.offscreen = true;
    auto window = Window::open(o);
    if (!window) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    buildLevel();
    for (int i = 0; i < 60; ++i) Runtime::frame(1.0f / 60);
    for (auto _ : state) {
        Runtime::frame(1.0f / 60);
        glFinish(); // count the GPU's work, not just the queueing of it
    }
    state.counters["drawCalls"] = window->renderer().stats().drawCalls;
    state.counters["culled"] = window->renderer().stats().culled;
    Runtime::reset();
}
BENCHMARK(BM_LevelFrameOffscreen)->Unit(benchmark::kMillisecond);

void BM_LevelFrameHeadless(benchmark::State& state) {
    buildLevel();
    for (auto _ : state) Runtime::frame(1.0f / 60);
    Runtime::reset();
}
BENCHMARK(BM_LevelFrameHeadless)->Unit(benchmark::kMicrosecond);

void BM_DentAndReuploadTruckBody(benchmark::State& state) {
    DisplayOptions o;
    o.width = 64;
    o.height = 64;
    o.offscreen = true;
    auto window = Window::open(o);
    if (!window) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    const MeshPtr body = primitives::box({1.9f, 0.55f, 4.2f}, 6)->clone();
    for (auto _ : state) {
        std::vector<Vec3> v = body->vertices();
        v[10].y -= 0.001f;
        body->setVertices(std::move(v));
        body->recalculateBounds();
        benchmark::DoNotOptimize(body->bindForDraw());
    }
}
BENCHMARK(BM_DentAndReuploadTruckBody)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
