// Level play headless, the way the level checker runs it: the first game scene with its five
// trucks loaded, the tap to play and a centred gas press through the controls.
//   BM_PlayFrame      one frame of level play (game logic and physics, no drawing): median and
//                     99th percentile over every frame from the tap to the outcome
//   BM_WholeLevel     a level from the scene load to its outcome, against real time
//   BM_RestartReload  the reload of the scene for a restart up to the end of its first frame
// Run from a Release build: build/bench/bench/levels_bench
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "game/AllTypes.h"
#include "tools/levels/LevelRunner.h"
#include "tools/levels/NeedleSweep.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace nj {
namespace {

constexpr int fps = 60;
const char* const scene = "Casel";

LevelRunner& runner() {
    static LevelRunner r(fps);
    return r;
}

/// A press in the middle of the widest centre stretch of level 0 with truck 0.
int centredPress() {
    static const int press = [] {
        const LevelRunResult recording = runner().run({scene, 0, 0, std::nullopt, true});
        if (!recording.error.empty()) std::abort();
        NeedleStretch widest;
        for (const NeedleStretch& s : needleStretches(recording.needle))
            if (s.zone == NeedleZone::Centre && s.frames() > widest.frames()) widest = s;
        return (widest.first + widest.last) / 2 + 1;
    }();
    return press;
}

LevelRunResult centredRun() {
    LevelRunPlan plan{scene, 0, 0, centredPress()};
    plan.timeFrames = true;
    LevelRunResult run = runner().run(plan);
    if (!run.outcome) std::abort();
    return run;
}

double percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[std::min(values.size() - 1, std::size_t(share * double(values.size())))];
}

void BM_PlayFrame(benchmark::State& state) {
    std::vector<double> frames;
    for (auto _ : state) {
        const LevelRunResult run = centredRun();
        frames.insert(frames.end(), run.frameSeconds.begin(), run.frameSeconds.end());
    }
    state.counters["frames"] = double(frames.size());
    state.counters["median_ms"] = percentile(frames, 0.5) * 1e3;
    state.counters["p99_ms"] = percentile(frames, 0.99) * 1e3;
}
BENCHMARK(BM_PlayFrame)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_WholeLevel(benchmark::State& state) {
    double played = 0, wall = 0;
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        const LevelRunResult run = centredRun();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        played += run.playedSeconds;
    }
    state.counters["game_s_per_level"] = played / double(state.iterations());
    state.counters["times_real_time"] = played / wall;
}
BENCHMARK(BM_WholeLevel)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_RestartReload(benchmark::State& state) {
    runner();
    PreferenceStore store;
    store.setInt("restartPrefs", 1);
    Prefs::use(&store);
    if (!SceneManager::openNow(scene)) std::abort();
    for (int i = 0; i < 2 * fps; ++i) Runtime::frame(1.0f / fps); // into level play
    for (auto _ : state) {
        SceneManager::loadScene(scene);
        SceneManager::switchIfRequested();
        Runtime::frame(1.0f / fps);
    }
    Runtime::reset();
    Prefs::use(nullptr);
}
BENCHMARK(BM_RestartReload)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace nj

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    nj::registerAllTypes();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
