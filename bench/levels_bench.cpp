// Level play headless, the way the level checker runs it: each theme scene (the argument: 0
// Casel, 1 Forest, 2 GamePlay3) with its trucks loaded, the tap to play and a centred gas press
// through the controls.
//   BM_PlayFrame      one frame of level play (game logic and physics, no drawing): median and
//                     99th percentile over every frame from the tap to the outcome
//   BM_WholeLevel     a level from the scene load to its outcome, against real time
//   BM_RestartReload  the reload of the scene for a restart up to the end of its first frame:
//                     mean, and median and 99th percentile over the iterations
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
#include <map>
#include <string>
#include <vector>

namespace nj {
namespace {

constexpr int fps = 60;
const char* const themeScenes[] = {"Casel", "Forest", "GamePlay3"};

const char* themeScene(const benchmark::State& state) { return themeScenes[state.range(0)]; }

LevelRunner& runner() {
    static LevelRunner r(fps);
    return r;
}

/// A press in the middle of the widest centre stretch of level 0 with truck 0, s after the tap.
double centredPress(const std::string& scene) {
    static std::map<std::string, double> presses;
    if (auto known = presses.find(scene); known != presses.end()) return known->second;
    const LevelRunResult recording = runner().run({scene, 0, 0, std::nullopt, true});
    if (!recording.error.empty()) std::abort();
    NeedleStretch widest;
    for (const NeedleStretch& s : needleStretches(recording.needle))
        if (s.zone == NeedleZone::Centre && s.seconds() > widest.seconds()) widest = s;
    return presses[scene] = (widest.start + widest.end) / 2;
}

LevelRunResult centredRun(const std::string& scene) {
    LevelRunPlan plan{scene, 0, 0, centredPress(scene)};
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
    state.SetLabel(themeScene(state));
    std::vector<double> frames;
    for (auto _ : state) {
        const LevelRunResult run = centredRun(themeScene(state));
        frames.insert(frames.end(), run.frameSeconds.begin(), run.frameSeconds.end());
    }
    state.counters["frames"] = double(frames.size());
    state.counters["median_ms"] = percentile(frames, 0.5) * 1e3;
    state.counters["p99_ms"] = percentile(frames, 0.99) * 1e3;
}
BENCHMARK(BM_PlayFrame)->DenseRange(0, 2)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_WholeLevel(benchmark::State& state) {
    state.SetLabel(themeScene(state));
    double played = 0, wall = 0;
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        const LevelRunResult run = centredRun(themeScene(state));
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        played += run.playedSeconds;
    }
    state.counters["game_s_per_level"] = played / double(state.iterations());
    state.counters["times_real_time"] = played / wall;
}
BENCHMARK(BM_WholeLevel)->DenseRange(0, 2)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_RestartReload(benchmark::State& state) {
    const char* scene = themeScene(state);
    state.SetLabel(scene);
    runner();
    PreferenceStore store;
    store.setInt("restartPrefs", 1);
    Prefs::use(&store);
    if (!SceneManager::openNow(scene)) std::abort();
    for (int i = 0; i < 2 * fps; ++i) Runtime::frame(1.0f / fps); // into level play
    std::vector<double> reloads;
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        SceneManager::loadScene(scene);
        SceneManager::switchIfRequested();
        Runtime::frame(1.0f / fps);
        reloads.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    }
    state.counters["median_ms"] = percentile(reloads, 0.5) * 1e3;
    state.counters["p99_ms"] = percentile(reloads, 0.99) * 1e3;
    Runtime::reset();
    Prefs::use(nullptr);
}
BENCHMARK(BM_RestartReload)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace nj

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    nj::registerAllTypes();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
