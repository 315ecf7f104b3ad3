/*
 * Plays the levels of the chosen scenes with each of their trucks and judges whether the right
 * presses win and the others lose. checkLevels probes each scene for its counts, lists the pairs
 * and hands them to worker processes. There checkPair calls checkRest for each rest, which records
 * the needle's swing, plans presses from it and passes the runs to count and countWeak. These add
 * to one PairCheck, where an empty failure means a pass. The result returns as text, so encode and
 * decode must change together.
 */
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
    // Rounds down, so that a window of 149.6 ms reads 149 and not 150, the limit it misses. The
    // small addend keeps a 150 that arithmetic left a hair low from reading 149.
    std::snprintf(text, sizeof text, "%.0f", std::floor(value + 1e-9));
    return text;
}

std::string metres(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

std::string seconds(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// Exact comparison works because the values come straight from `rests`, where 0 and 1 are stored
// exactly.
std::string restName(double rest) { return rest == 0 ? "shortest" : rest == 1 ? "longest" : "halfway"; }

/// Records what a run says about its pair; keeps the first reason the pair fails.
void count(PairCheck& pair, const LevelRunResult& run, const std::string& press, bool shouldWin) {
    auto fail = [&](const std::string& why) {
        if (pair.failure.empty()) pair.failure = why;
    };
    // A run without a usable outcome fails the pair but adds to neither won nor lost, so the two
    // may sum to less than the runs played.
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

/// A weak launch must end before the finish: short into the pit or against the ramp, never a
/// jump that sails past the gate.
void countWeak(PairCheck& pair, const LevelRunResult& run, const std::string& press) {
    if (!run.outcome) return; // count() has said why
    const std::optional<double>& past = run.outcome->metresPastFinish;
    if (!past) {
        if (pair.failure.empty()) pair.failure = press + ": the game did not say where the truck ended";
        return;
    }
    // The sign is turned so that smaller means nearer the finish: a truck 26.5 m short gives 26.5,
    // one 12 m past gives -12. The minimum is then the worst launch, and 0, on the line itself,
    // counts as past.
    const double before = -*past;
    // The first launch sets the value outright; a minimum taken with the initial 0 would hide
    // every launch that ended short. The count must therefore go up after this line.
    pair.weakNearestMetres = pair.weakLaunches == 0 ? before : std::min(pair.weakNearestMetres, before);
    ++pair.weakLaunches;
    if (before > 0) return;
    ++pair.weakPast;
    if (pair.failure.empty()) pair.failure = press + " ended " + metres(*past) + " m past the finish";
}

/// What one rest of the needle shows of a pair: the recording, then every planned press.
void checkRest(PairCheck& pair, LevelRunner& runner, double rest, const LevelCheckOptions& o) {
    const LevelRunPlan plan{pair.scene, pair.level, pair.truck, std::nullopt, false, false, false, rest};
    LevelRunPlan recordingPlan = plan;
    recordingPlan.recordNeedle = true;
    const LevelRunResult recording = runner.run(recordingPlan);
    count(pair, recording, "no press", false);
    // Without a recording there is no swing to plan presses from, so this rest ends here;
    // checkPair still goes on to the next one.
    if (!recording.error.empty()) return;

    const auto stretches = needleStretches(recording.needle);
    const double window = narrowestCentreMs(stretches);
    pair.centreWindowMs = pair.centreWindowMs == 0 ? window : std::min(pair.centreWindowMs, window);
    const std::string atRest = " (rest " + restName(rest) + ")";
    // Uses the same addend as ms(), so a failing window cannot be printed as "150 ms, under 150
    // ms". The presses are still played after this failure, to fill the counts.
    if (window + 1e-9 < shortestCentreWindowMs && pair.failure.empty())
        pair.failure = "centre window " + ms(window) + " ms, under " + ms(shortestCentreWindowMs) + atRest;
    if (const auto go = firstCentre(stretches)) {
        // A latest of 0 marks that no start is recorded yet, so the earliest must be set before
        // the latest. In the other order the minimum would be taken with the initial 0 and stay
        // there.
        pair.firstGoEarliest = pair.firstGoLatest == 0 ? *go : std::min(pair.firstGoEarliest, *go);
        pair.firstGoLatest = std::max(pair.firstGoLatest, *go);
        if (*go < earliestGoSeconds && pair.failure.empty())
            pair.failure = "the needle is centred " + ms(*go * 1000) + " ms after the tap" + atRest;
    }
    const std::vector<PlannedPress> presses = planPresses(stretches, o.coarse);
    std::vector<double> times;
    for (const PlannedPress& p : presses) times.push_back(p.time);
    std::vector<LevelRunResult> runs;
    // Both ways must yield one result per press in the order of `presses`, since the loop below
    // pairs them by index.
    if (o.fresh) {
        for (double t : times) {
            LevelRunPlan one = plan;
            one.gasAt = t;
            runs.push_back(runner.run(one));
        }
    } else {
        runs = runner.runPresses(plan, times);
    }
    for (std::size_t i = 0; i < presses.size(); ++i) {
        const bool centred = presses[i].zone == NeedleZone::Centre;
        const std::string press =
            std::string(zoneName(presses[i].zone)) + " press " + seconds(presses[i].time) + " s after the tap" + atRest;
        // count() comes before countWeak(), which stays silent on a run without an outcome and
        // relies on the reason already being noted.
        count(pair, runs[i], press, centred);
        if (presses[i].playOut) countWeak(pair, runs[i], press);
    }
}

PairCheck checkPair(LevelRunner& runner, const std::string& scene, int level, int truck, const LevelCheckOptions& o) {
    PairCheck pair{scene, level, truck};
    // The rests share one pair, so its counts and extremes span all three, and the reason kept is
    // from the earliest rest that failed.
    for (double rest : rests) checkRest(pair, runner, rest, o);
    return pair;
}

// A pair's result crosses from a worker process as one line of text: the counts, then the reason.
std::string encode(const PairCheck& p) {
    std::ostringstream out;
    // 17 significant digits bring a double back exactly; the default 6 would turn 324.12345 into
    // 324.123.
    out.precision(17);
    // The reason goes last because it contains spaces, which would end a field read with >>.
    // Scene, level and truck are left out: the receiving pair already has them.
    out << p.centreWindowMs << ' ' << p.firstGoEarliest << ' ' << p.firstGoLatest << ' ' << p.won << ' ' << p.lost
        << ' ' << p.weakLaunches << ' ' << p.weakPast << ' ' << p.weakNearestMetres << ' ' << p.failure;
    return out.str();
}

void decode(const std::string& text, PairCheck& p) {
    std::istringstream in(text);
    in >> p.centreWindowMs >> p.firstGoEarliest >> p.firstGoLatest >> p.won >> p.lost >> p.weakLaunches >> p.weakPast >>
        p.weakNearestMetres;
    // Skips the separating space, then takes the rest of the line, so a reason must not contain a
    // line break. When nothing follows, failure stays empty and the pair passes.
    std::getline(in >> std::ws, p.failure);
}

} // namespace

std::string PairCheck::line() const {
    return scene + " level " + std::to_string(level) + " truck " + std::to_string(truck) + ": centre window " +
           ms(centreWindowMs) + " ms; first GO " + seconds(firstGoEarliest) + " to " + seconds(firstGoLatest) +
           " s after the tap; won " + std::to_string(won) + ", lost " + std::to_string(lost) + "; " +
           (weakLaunches > 0 ? "weak nearest " + metres(weakNearestMetres) + " m short; " : std::string()) +
           (pass() ? "pass" : "FAIL: " + failure);
}

int LevelCheckReport::passed() const {
    return int(std::count_if(pairs.begin(), pairs.end(), [](const PairCheck& p) { return p.pass(); }));
}

double LevelCheckReport::smallestWindowMs() const {
    // Starts from the first pair, since starting from 0 would always give 0. A pair whose worker
    // stopped still holds 0 and brings the smallest down to that.
    double smallest = pairs.empty() ? 0 : pairs.front().centreWindowMs;
    for (const PairCheck& p : pairs) smallest = std::min(smallest, p.centreWindowMs);
    return smallest;
}

std::string LevelCheckReport::summary() const {
    return "levels: " + std::to_string(passed()) + " of " + std::to_string(pairs.size()) +
           " pass; smallest centre window " + ms(smallestWindowMs()) + " ms";
}

std::string LevelCheckReport::weakSummary() const {
    int launches = 0, past = 0;
    double nearest = 0; // metres before the finish; negative: past it
    for (const PairCheck& p : pairs) {
        // A pair without weak launches holds a nearest of 0, which would pass for a truck ending
        // on the line.
        if (p.weakLaunches == 0) continue;
        // Tests `launches` before this pair is added, so the first pair with launches sets the
        // value. Pairs at 26.5 and -12 give -12, reported below as 12.0 m past.
        nearest = launches == 0 ? p.weakNearestMetres : std::min(nearest, p.weakNearestMetres);
        launches += p.weakLaunches;
        past += p.weakPast;
    }
    const std::string n = std::to_string(launches);
    if (launches == 0) return "weak launches: none played";
    if (past == 0) return "weak launches: all " + n + " end before the finish; nearest " + metres(nearest) + " m short";
    return "weak launches: " + std::to_string(past) + " of " + n + " end past the finish; farthest " +
           metres(-nearest) + " m past";
}

LevelCheckReport checkLevels(const LevelCheckOptions& options, const GameBindings& game) {
    LevelCheckReport report;
    LevelRunner runner(options.fps, game);
    const std::vector<std::string> scenes = options.scenes.empty() ? runner.gameScenes() : options.scenes;
    // Needs no return of its own: without scenes the probe loop lists no pairs, and the error
    // alone makes allPass() false.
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
        // On this return, pairs listed from earlier scenes stay in the report unplayed and with an
        // empty failure, so they count as passed. A caller has to look at `error` first, as
        // allPass() does.
        if (!probe.error.empty() || probe.levels == 0 || probe.trucks == 0) {
            report.error =
                scene + ": " +
                (probe.error.empty() ? "no level play with levels and trucks (" + game.levelPlay + ")" : probe.error);
            return report;
        }
        // Trucks run fastest: 10 levels with 5 trucks give 50 pairs, with level 1 truck 3 at index
        // 8 of its scene.
        for (int level = 0; level < probe.levels; ++level)
            for (int truck = 0; truck < probe.trucks; ++truck) report.pairs.push_back({scene, level, truck});
    }
    const int jobs = options.jobs > 0 ? options.jobs : availableProcessors();
    // What a worker writes to its own memory does not reach this process, so the pair is returned
    // as text and result i is read back into pair i.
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
