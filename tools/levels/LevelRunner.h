// LevelRunner: plays one level with one truck headless, from a fresh scene each time, through
// the game's own controls. The store lives in memory (the player's data is never touched) and
// holds what a restart leaves behind: "restartPrefs" 1 with the level and the truck (owned), so
// the garage hands over at once, and a daily reward already claimed. The run taps to play as soon
// as the tap is there, presses the gas a chosen number of frames later (or never), and ends
// the moment the game logs the level's outcome; after a weak launch it is asked to play out,
// once the game has also said where the truck ended.
//
// A run repeats exactly: the same scene, seed and frame step give the same frames, so a press
// planned from one run's needle meets the needle where that run saw it.
#pragma once

#include "engine/platform/ScriptedPlatform.h"
#include "tools/levels/GameBindings.h"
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
    /// Press the gas this many frames after the frame of the tap (>= 1); none: never press.
    /// The press meets the needle as recorded after frame tap + gasAfter - 1.
    std::optional<int> gasAfter;
    bool recordNeedle = false;
    bool stopAfterTap = false; ///< end once the level is up (to learn the scene's size)
    bool timeFrames = false;   ///< measure each frame's wall time (benchmarks)
    /// Presses (as gasAfter) whose weak launch plays on until the game says where the truck
    /// ended; any other run ends at its outcome.
    std::vector<int> playOut;
};

struct LevelRunResult {
    std::optional<LevelOutcome> outcome;
    /// The needle's z after each frame from the tap's frame on, up to the frame before the
    /// outcome's (when recorded): entry k is what a press in frame tap + k + 1 meets.
    std::vector<float> needle;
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
    /// One result per entry of `gasAfter`, each as run() with that press would give it. The
    /// frames before a press are played once: one fresh run without a press splits off a copy
    /// of this process (ProcessBranch) at each press frame, and the copy presses and plays on to
    /// the outcome. Runs repeat exactly, so each copy is where a fresh run would be.
    std::vector<LevelRunResult> runPresses(const LevelRunPlan& plan, const std::vector<int>& gasAfter);
    int fps() const { return fps_; }
    /// The game scenes of the build order: every scene after the splash.
    std::vector<std::string> gameScenes() const;
    /// The build order's first scene, the splash; "" when the order is empty.
    std::string splashScene() const;

private:
    /// The run; with `branches` (sorted frames after the tap) it splits off a copy at each and
    /// collects the copies' results into `branched`, ending once the last has split off.
    LevelRunResult play(LevelRunPlan plan, std::vector<int> branches,
                        std::vector<std::optional<LevelRunResult>>* branched);
    void readSize(LevelRunResult& result) const;

    int fps_;
    GameBindings game_;
    std::shared_ptr<SceneReader> reader_;
    ScriptedPlatform platform_;
};

} // namespace nj
