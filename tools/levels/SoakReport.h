// SoakReport: what a long autoplay run measures (`needlejump --autoplay centre --levels 1000
// --soak`), so that hours of play can be shown not to wear the game down:
//   - after each reload between levels: the scene's objects, its live components, the timed
//     routines and the audio channels held; the same after every reload of a scene (a finished
//     theme leads on to the next theme's scene), or something piles up;
//   - resident memory at level 50 (half the run, when shorter than 100) and at the last level;
//   - the wall and the processor time of each level, from the outcome before it to its own;
//     medians of the first and the last hundred, and of each hundred;
//   - the coin balance against what the outcomes and claims in the log paid by the game's rules:
//     the balance at the start, plus the level play's coinsWinOnPlay per win, plus the claimed
//     day's rewardAmount per "Day N Reward" (slots of rewardType 0, coins).
//
//   begin()         before the first frame (the store is open)
//   sceneOpened()   after a scene switch, before the new scene's first frame
//   levelDecided()  for each level outcome, after the frame that logged it
//   finish()        after the last outcome: logs the report, one "soak: " line a figure, ending
//                   "soak: passed" or "soak: FAILED: ..."; passed() says which
#pragma once

#include "tools/levels/GameBindings.h"
#include "tools/levels/OutcomeLog.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace nj {

class Scene;

class SoakReport {
public:
    static constexpr long memoryMark = 50;                     ///< level of the first memory figure
    static constexpr std::int64_t memoryGrowthLimit = 5 << 20; ///< bytes, from that level to the last
    static constexpr std::size_t timeWindow = 100;             ///< levels per median

    /// What a reload leaves alive in the runtime.
    struct Holdings {
        std::size_t objects = 0, components = 0, routines = 0;
        int audioChannels = 0;
        bool operator==(const Holdings&) const = default;
        std::string describe() const;
    };

    explicit SoakReport(long levels, GameBindings game = {});
    ~SoakReport();
    SoakReport(const SoakReport&) = delete;
    SoakReport& operator=(const SoakReport&) = delete;

    void begin();
    void sceneOpened(const Scene& scene);
    void levelDecided(const LevelOutcome& outcome);
    void finish();
    bool passed() const { return passed_; }

    /// What the active scene and the kept objects hold now.
    static Holdings holdingsNow();

private:
    /// The level of the first memory figure: 50, or half the run when it is shorter than 100.
    long markLevel() const;
    /// The day numbers of the "Day N Reward" lines logged since the last call.
    std::vector<int> takeClaims();

    long levels_;
    GameBindings game_;
    using Clock = std::chrono::steady_clock;
    Clock::time_point lastOutcomeAt_;
    long decided_ = 0, won_ = 0;
    double lastOutcomeCpu_ = 0;
    std::vector<double> levelSeconds_, levelCpuSeconds_;
    std::int64_t memoryAtMark_ = 0, memoryAtEnd_ = 0;
    struct Reload {
        std::string scene;
        Holdings held;
    };
    std::vector<Reload> reloads_;
    std::vector<std::pair<std::string, long>> levelsOfScene_; ///< levels decided a scene, in play order
    std::string sceneName_;
    // The payout rules as the scene's designer set them, read at each scene opening.
    int winPays_ = 0;
    std::vector<int> dayPays_; ///< coins of day 1, 2, ...
    std::int64_t startBalance_ = 0, paid_ = 0, paidDaily_ = 0;
    std::vector<int> claimedDays_;

    mutable std::mutex mutex_;
    std::vector<int> pendingClaims_;
    int sink_;
    bool passed_ = false;
};

} // namespace nj
