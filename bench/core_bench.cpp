// The runtime's own cost per frame: walking 1,000 objects with 3,000 components through every
// callback phase, and resuming 10,000 timed routines in one frame.
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <benchmark/benchmark.h>

namespace {

using namespace nj;

/// Three kinds of cheap component, so each phase has real virtual calls to make.
struct Spinner : Component {
    float angle = 0;
    void update() override { angle += 0.1f; }
};
struct Physicsy : Component {
    float v = 0;
    void fixedUpdate() override { v += 0.02f; }
};
struct Follower : Component {
    float x = 0;
    // Tends towards 1 (0, 0.1, 0.19, ...), so the value stays bounded however many frames the
    // benchmark runs.
    void lateUpdate() override { x = x * 0.9f + 0.1f; }
};

// The tree is 100 groups with nine children each: 100 x (1 + 9) = 1,000 objects, and three
// components on each of them, the groups included, make 3,000.
void BM_FrameWith1000Objects3000Components(benchmark::State& state) {
    Runtime::reset();
    Scene& scene = SceneManager::run(std::make_unique<Scene>("Bench"));
    for (int i = 0; i < 100; ++i) {
        SceneObject& group = scene.createObject("Group");
        for (int j = 0; j < 9; ++j) {
            SceneObject& o = scene.createObject("Item", &group);
            o.addComponent<Spinner>();
            o.addComponent<Physicsy>();
            o.addComponent<Follower>();
        }
        group.addComponent<Spinner>();
        group.addComponent<Physicsy>();
        group.addComponent<Follower>();
    }
    Runtime::frame(1 / 60.0f); // first frames
    for (auto _ : state) Runtime::frame(1 / 60.0f);
    // Read before the reset below, because the scene belongs to the runtime and the reference must
    // not be used after that.
    state.counters["components"] = static_cast<double>(scene.liveComponentCount());
    Runtime::reset();
}
BENCHMARK(BM_FrameWith1000Objects3000Components)->Unit(benchmark::kMicrosecond);

struct Waiter : Component {
    // Never returns, so a started routine waits for the next frame again after each resume and the
    // number of routines stays constant while timing.
    Routine loop() {
        for (;;) co_await nextFrame();
    }
};

void BM_Resume10000Routines(benchmark::State& state) {
    Runtime::reset();
    Scene& scene = SceneManager::run(std::make_unique<Scene>("Bench"));
    auto& w = scene.createObject("Waiter").addComponent<Waiter>();
    // Each call of loop() makes a separate coroutine, so one component carries all 10,000 and
    // component callbacks add next to nothing to the time.
    for (int i = 0; i < 10000; ++i) w.startRoutine(w.loop());
    for (auto _ : state) Runtime::frame(1 / 60.0f);
    state.counters["routines"] = static_cast<double>(RoutineScheduler::get().size());
    Runtime::reset();
}
BENCHMARK(BM_Resume10000Routines)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
