// One frame of the first game scene's menu, in three parts: the frame without drawing (input
// routing, updates, routines, animation), the UI pass (layout and the draw list), and the draw
// submission of the Render phase through an offscreen GL window (3D pass, UI quads, flush).
// Run from a Release build: build/bench/bench/menu_bench
#include "engine/core/Content.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/ScriptedPlatform.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneReader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiSystem.h"
#include "game/AllTypes.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace nj {
namespace {

constexpr float frame = 1.0f / 60;

/// The menu scene, open and past its first frames, once per process.
Scene& menuScene() {
    static PreferenceStore store;
    static ScriptedPlatform services;
    static Scene* scene = [] {
        Content::setRoots(Content::defaultRoots());
        Prefs::use(&store);
        SceneManager::setSource(std::make_shared<SceneReader>());
        if (!SceneManager::openNow("Casel")) std::abort();
        Input::setScreenSize({1920, 1080});
        for (int i = 0; i < 30; ++i) Runtime::frame(frame);
        return SceneManager::activeScene();
    }();
    return *scene;
}

void BM_MenuFrameWithoutDrawing(benchmark::State& state) {
    menuScene();
    for (auto _ : state) Runtime::frame(frame);
}
BENCHMARK(BM_MenuFrameWithoutDrawing)->Unit(benchmark::kMicrosecond);

void BM_MenuUiDrawList(benchmark::State& state) {
    Scene& scene = menuScene();
    UiDrawList list;
    for (auto _ : state) {
        UiSystem::buildDrawList(scene, {1920, 1080}, list);
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["quads"] = static_cast<double>(list.size());
    // Each change of texture (the sprite atlas, the glyph atlas, a run-time picture) ends a batch
    // of the 2D drawing.
    int batches = 0;
    const void* texture = &batches;
    for (const UiQuad& q : list) {
        const bool inAtlas = q.kind == UiQuad::Kind::Shape || (!q.owner && SpriteAtlas::get().place(q.image));
        const void* t = q.kind == UiQuad::Kind::Glyph ? static_cast<const void*>(&GlyphAtlas::get())
                        : inAtlas                     ? static_cast<const void*>(&SpriteAtlas::get())
                                                      : static_cast<const void*>(q.image);
        if (t != texture) ++batches;
        texture = t;
    }
    state.counters["batches"] = batches;
}
BENCHMARK(BM_MenuUiDrawList)->Unit(benchmark::kMicrosecond);

void BM_MenuPointerRouting(benchmark::State& state) {
    Scene& scene = menuScene();
    for (auto _ : state) benchmark::DoNotOptimize(UiSystem::hit(scene, {960, 540}));
}
BENCHMARK(BM_MenuPointerRouting)->Unit(benchmark::kMicrosecond);

/// Opened on first use and closed by main(): a GL context torn down by the exit handlers
/// deadlocks inside the software driver.
std::unique_ptr<Window> benchWindow;

Window* offscreenWindow() {
    if (!benchWindow) {
        DisplayOptions o;
        o.width = 1920;
        o.height = 1080;
        o.offscreen = true;
        benchWindow = Window::open(o);
    }
    return benchWindow.get();
}

void BM_MenuDrawSubmission(benchmark::State& state) {
    Scene& scene = menuScene();
    Window* window = offscreenWindow();
    if (!window) {
        state.SkipWithError("no offscreen GL window");
        return;
    }
    int quads = 0;
    for (auto _ : state) {
        FrameHooks::run(FramePhase::Render, scene);
        quads = Draw2D::quadsThisFrame();
        state.PauseTiming();
        window->present(); // the GPU's share is not this frame's CPU time
        state.ResumeTiming();
    }
    state.counters["quads"] = quads;
}
// A fixed count: each frame also waits for the (software) GPU in present(), outside the timing.
BENCHMARK(BM_MenuDrawSubmission)->Unit(benchmark::kMicrosecond)->Iterations(300);

/// The same Render phase with every canvas switched off: the 3D pass alone, for comparison.
void BM_MenuDrawSubmissionWithoutUi(benchmark::State& state) {
    Scene& scene = menuScene();
    Window* window = offscreenWindow();
    if (!window) {
        state.SkipWithError("no offscreen GL window");
        return;
    }
    const auto canvases = scene.findComponents<Canvas>();
    for (Canvas* c : canvases) c->setEnabled(false);
    for (auto _ : state) {
        FrameHooks::run(FramePhase::Render, scene);
        state.PauseTiming();
        window->present();
        state.ResumeTiming();
    }
    for (Canvas* c : canvases) c->setEnabled(true);
}
BENCHMARK(BM_MenuDrawSubmissionWithoutUi)->Unit(benchmark::kMicrosecond)->Iterations(300);

} // namespace
} // namespace nj

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    nj::registerAllTypes();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    nj::Runtime::reset(); // the scene's GL resources go before their context
    nj::benchWindow.reset();
    return 0;
}
