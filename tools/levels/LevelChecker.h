// LevelChecker: proves every level of a scene with every truck (`needlejump levels check`).
// The needle rests a while of a chance length before its swing, so each level and truck is
// proven at the shortest rest, the longest and halfway (LevelRunner pins it): at each it records
// the needle's swing in a run without a press, then presses at each planned moment
// (NeedleSweep: exact times between frames, a millisecond inside each zone's edges) and reads
// the outcome from the game. Every run starts from a fresh scene load; the presses of one rest
// share the frames before them (one run splits off a copy of the process at the frame carrying
// each press, LevelRunner::runPresses) unless `fresh` asks for one whole run per press. A level
// and truck pass when every centre press wins, every off-centre press and the runs without a
// press lose, every weak launch ends before the finish (the last press of each off-centre
// stretch plays on until the game says where the truck ended: NeedleSweep), the needle is
// never centred within 200 ms of the tap, and the narrowest full centre pass lasts at least
// 150 ms: the window a player meets, not the widest one, measured to the millisecond.
//
// Output, one line per level and truck, the summary, then the weak launches:
//   Casel level 0 truck 0: centre window 329 ms; first GO 0.412 to 1.556 s after the tap; won 36, lost 84; weak nearest 26.5 m short; pass
//   Casel level 1 truck 3: centre window 324 ms; first GO 0.418 to 1.549 s after the tap; won 35, lost 85; weak nearest 8.1 m short; FAIL: centre press 2.351 s after the tap (rest longest) lost (stuck)
//   levels: 49 of 50 pass; smallest centre window 324 ms
//   weak launches: all 2150 end before the finish; nearest 8.4 m short
// or, when some do not: "weak launches: 3 of 2150 end past the finish; farthest 12.0 m past".
#pragma once

#include "tools/levels/GameBindings.h"

#include <string>
#include <vector>

namespace nj {

struct LevelCheckOptions {
    std::vector<std::string> scenes; ///< empty: every game scene of the build order
    int fps = 60;                    ///< frame step of the runs
    int jobs = 0;                    ///< worker processes; 0: one per available processor
    bool coarse = false;             ///< press only at the ends of the countdown (NeedleSweep)
    bool fresh = false;              ///< play every press from its own scene load, frames before it included
};

struct PairCheck {
    std::string scene;
    int level = 0;
    int truck = 0;
    double centreWindowMs = 0;  ///< the narrowest full centre pass over the rests
    double firstGoEarliest = 0; ///< s after the tap: the earliest start of a first centre pass over the rests
    double firstGoLatest = 0;   ///< the latest
    int won = 0;
    int lost = 0;
    int weakLaunches = 0;         ///< weak launches played out
    int weakPast = 0;             ///< of them, the ones that ended at or past the finish line
    double weakNearestMetres = 0; ///< the weak launch that ended nearest the finish: metres before it (< 0: past)
    std::string failure;          ///< the first reason it does not pass; "" when it passes
    bool pass() const { return failure.empty(); }
    std::string line() const;
};

struct LevelCheckReport {
    std::vector<PairCheck> pairs;
    std::string error; ///< the check could not be run at all ("" when it ran)
    int passed() const;
    double smallestWindowMs() const;
    std::string summary() const; ///< "levels: P of N pass; smallest centre window W ms"
    /// "weak launches: all N end before the finish; nearest D m short", or how many end past it.
    std::string weakSummary() const;
    bool allPass() const { return error.empty() && !pairs.empty() && passed() == int(pairs.size()); }
};

inline constexpr double shortestCentreWindowMs = 150;
inline constexpr double earliestGoSeconds = 0.2; ///< no centred needle sooner after the tap
inline constexpr double rests[] = {0, 0.5, 1};   ///< where in its range the needle's rest is proven

LevelCheckReport checkLevels(const LevelCheckOptions& options, const GameBindings& game = {});

} // namespace nj
