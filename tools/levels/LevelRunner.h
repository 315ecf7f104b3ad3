// LevelRunner: plays one level with one truck headless, from a fresh scene each time, through
// the game's own controls. The store lives in memory (the player's data is never touched) and
// holds what a restart leaves behind: "restartPrefs" 1 with the level and the truck (owned), so
// the garage hands over at once, and a daily reward already claimed. The run taps to play as soon
// as the tap is there, presses the gas at a chosen moment after it (or never), and ends the
// moment the game logs the level's outcome; a weak launch plays on until the game has also said
// where the truck ended. A press is an input event of its own moment, carried by the first frame
// that starts at or after it, as a touch between frames is.
//
// A run repeats exactly: the same scene, seed, rest and frame step give the same frames, so a
// press planned from one run's needle meets the needle where that run saw it. Chance that
// decides play (the needle's rest before its swing) is pinned to a chosen point of its range
// (Random::pinPlay), so the checker proves a level at the shortest rest, the longest and between.
#pragma once

#include "engine/platform/ScriptedPlatform.h"
#include "tools/levels/GameBindings.h"
#include "tools/levels/NeedleSweep.h"
#include "tools/levels/OutcomeLog.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nj {

class SceneReader;

struct LevelRunPlan {
    std::string scene;
    int level = 0;
    int truck = 0;
    std::optional<double> gasAt; ///< press the gas this many s after the tap (> 0); none: never
    bool recordNeedle = false;
    bool stopAfterTap = false; ///< end once the level is up (to learn the scene's size)
    bool timeFrames = false;   ///< measure each frame's wall time (benchmarks)
    double rest = 0;           ///< where in its range the needle's rest falls: 0 shortest, 1 longest
};

struct LevelRunResult {
    std::optional<LevelOutcome> outcome;
    /// The needle as posed for the end of each frame from the tap's on, up to the frame before
    /// the outcome's (when recorded).
    std::vector<NeedleSample> needle;
    std::vector<double> frameSeconds; ///< wall time of each frame from the tap's on (when timed)
    double playedSeconds = 0;         ///< game time from the load to the end of the run
    int levels = 0;                   ///< of the scene, read from level play once it is up
    int trucks = 0;
    std::string error; ///< why the run could not be played; "" when it was
};

class LevelRunner {
public:
    static constexpr double longestWaitForTap = 30; ///< game seconds from the load to the tap
    static constexpr double longestLevel = 60;      ///< game seconds from the tap to the outcome
    static constexpr double longestEnding = 10;     ///< game seconds from a weak launch's outcome to where it ended

    /// Sets up what every run shares: the scene reader, scripted services, no sound, and a log
    /// that stays off stderr. `fps` is the frame step, 1..1000.
    explicit LevelRunner(int fps, GameBindings game = {});
    ~LevelRunner();
    LevelRunner(const LevelRunner&) = delete;
    LevelRunner& operator=(const LevelRunner&) = delete;

    LevelRunResult run(const LevelRunPlan& plan);
    /// One result per press, each as run() with that press would give it. The frames before a
    /// press are played once: one fresh run without a press splits off a copy of this process
    /// (ProcessBranch) at the frame that carries each press, and the copy presses and plays on
    /// to the outcome. Runs repeat exactly, so each copy is where a fresh run would be.
    std::vector<LevelRunResult> runPresses(const LevelRunPlan& plan, const std::vector<double>& presses);
    int fps() const { return fps_; }
    /// The game scenes of the build order: every scene after the splash.
    std::vector<std::string> gameScenes() const;
    /// The build order's first scene, the splash; "" when the order is empty.
    std::string splashScene() const;

private:
    /// The run; with `branches` (presses, s after the tap, in time order) it splits off a copy
    /// at each and collects the copies' results into `branched`, ending once the last has split off.
    LevelRunResult play(LevelRunPlan plan, std::vector<double> branches,
                        std::vector<std::optional<LevelRunResult>>* branched);
    void readSize(LevelRunResult& result) const;

    int fps_;
    GameBindings game_;
    std::shared_ptr<SceneReader> reader_;
    ScriptedPlatform platform_;
};

} // namespace nj
