#include "tools/levels/LevelChecker.h"

#include "tools/levels/LevelRunner.h"
#include "tools/levels/NeedleSweep.h"
#include "tools/levels/WorkerPool.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace nj {
namespace {

std::string ms(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", std::floor(value + 1e-9));
    return text;
}

std::string seconds(int frames, int fps) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", double(frames) / fps);
    return text;
}

/// Records what a run says about its pair; keeps the first reason the pair fails.
void count(PairCheck& pair, const LevelRunResult& run, const std::string& press, bool shouldWin) {
    auto fail = [&](const std::string& why) {
        if (pair.failure.empty()) pair.failure = why;
    };
    if (!run.error.empty() || !run.outcome) {
        fail(press + ": " + (run.error.empty() ? "no outcome" : run.error));
        return;
    }
    const LevelOutcome& o = *run.outcome;
    if (o.scene != pair.scene || o.level != pair.level || o.truck != pair.truck)
        fail(press + ": the game played " + o.describe() + " instead");
    o.won() ? ++pair.won : ++pair.lost;
    if (o.won() != shouldWin) fail(press + " " + o.result);
}

PairCheck checkPair(LevelRunner& runner, const std::string& scene, int level, int truck, const LevelCheckOptions& o) {
    PairCheck pair{scene, level, truck};
    const LevelRunResult recording = runner.run({scene, level, truck, std::nullopt, true});
    count(pair, recording, "no press", false);
    if (!recording.error.empty()) return pair;

    const auto stretches = needleStretches(recording.needle);
    pair.centreWindowMs = widestCentreMs(stretches, runner.fps());
    const std::vector<PlannedPress> presses = planPresses(stretches, o.coarse);
    // A press in frame tap + k + 1 meets the needle of recorded entry k.
    std::vector<int> after;
    for (const PlannedPress& p : presses) after.push_back(p.index + 1);
    std::vector<LevelRunResult> runs;
    if (o.fresh) {
        for (int a : after) runs.push_back(runner.run({scene, level, truck, a}));
    } else {
        runs = runner.runPresses({scene, level, truck}, after);
    }
    for (std::size_t i = 0; i < presses.size(); ++i)
        count(pair, runs[i],
              std::string(zoneName(presses[i].zone)) + " press " + seconds(after[i], runner.fps()) + " s after the tap",
              presses[i].zone == NeedleZone::Centre);
    if (pair.centreWindowMs + 1e-9 < shortestCentreWindowMs && pair.failure.empty())
        pair.failure = "centre window " + ms(pair.centreWindowMs) + " ms, under " + ms(shortestCentreWindowMs);
    return pair;
}

// A pair's result crosses from a worker process as one line of text: the counts, then the reason.
std::string encode(const PairCheck& p) {
    std::ostringstream out;
    out.precision(17);
    out << p.centreWindowMs << ' ' << p.won << ' ' << p.lost << ' ' << p.failure;
    return out.str();
}

void decode(const std::string& text, PairCheck& p) {
    std::istringstream in(text);
    in >> p.centreWindowMs >> p.won >> p.lost;
    std::getline(in >> std::ws, p.failure);
}

} // namespace

std::string PairCheck::line() const {
    return scene + " level " + std::to_string(level) + " truck " + std::to_string(truck) + ": centre window " +
           ms(centreWindowMs) + " ms; won " + std::to_string(won) + ", lost " + std::to_string(lost) + "; " +
           (pass() ? "pass" : "FAIL: " + failure);
}

int LevelCheckReport::passed() const {
    return int(std::count_if(pairs.begin(), pairs.end(), [](const PairCheck& p) { return p.pass(); }));
}

double LevelCheckReport::smallestWindowMs() const {
    double smallest = pairs.empty() ? 0 : pairs.front().centreWindowMs;
    for (const PairCheck& p : pairs) smallest = std::min(smallest, p.centreWindowMs);
    return smallest;
}

std::string LevelCheckReport::summary() const {
    return "levels: " + std::to_string(passed()) + " of " + std::to_string(pairs.size()) +
           " pass; smallest centre window " + ms(smallestWindowMs()) + " ms";
}

LevelCheckReport checkLevels(const LevelCheckOptions& options, const GameBindings& game) {
    LevelCheckReport report;
    LevelRunner runner(options.fps, game);
    const std::vector<std::string> scenes = options.scenes.empty() ? runner.gameScenes() : options.scenes;
    if (scenes.empty()) report.error = "the build order has no game scene";
    // The splash goes on to the first game scene by itself: checked as named, it would report
    // that scene's levels, each as a failure of the splash.
    if (const std::string splash = runner.splashScene();
        !splash.empty() && std::find(scenes.begin(), scenes.end(), splash) != scenes.end()) {
        report.error = splash + ": not a game scene (build index 0, the splash); name one of the build order after it";
        return report;
    }
    // One short run per scene learns its levels and trucks; the pairs then run in workers.
    for (const std::string& scene : scenes) {
        const LevelRunResult probe = runner.run({scene, 0, 0, std::nullopt, false, true});
        if (!probe.error.empty() || probe.levels == 0 || probe.trucks == 0) {
            report.error =
                scene + ": " +
                (probe.error.empty() ? "no level play with levels and trucks (" + game.levelPlay + ")" : probe.error);
            return report;
        }
        for (int level = 0; level < probe.levels; ++level)
            for (int truck = 0; truck < probe.trucks; ++truck) report.pairs.push_back({scene, level, truck});
    }
    const int jobs = options.jobs > 0 ? options.jobs : availableProcessors();
    const auto results = runInWorkers(int(report.pairs.size()), jobs, [&](int i) {
        const PairCheck& p = report.pairs[std::size_t(i)];
        return encode(checkPair(runner, p.scene, p.level, p.truck, options));
    });
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (results[i])
            decode(*results[i], report.pairs[i]);
        else
            report.pairs[i].failure = "its worker process stopped";
    }
    return report;
}

} // namespace nj
