// OutcomeLog: the level outcomes the game reports, read from its log while this object lives.
// Level play writes one line when a level's outcome is decided, and one when the truck's run is
// over (at once for a win, when the loss sequence stops the truck for a loss):
//   "level outcome: Casel level 3 truck 1 won"          (or "lost (off-centre)", "lost (stuck)",
//                                                         "lost (time out)")
//   "truck ended 0.3 m past the finish"                 (or "14.2 m before the finish")
// The log's receivers run under its lock, on whatever thread logs; take() hands the lines over.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nj {

struct LevelOutcome {
    std::string scene;
    int level = 0;
    int truck = 0;
    std::string result; ///< "won", "lost (off-centre)", ...
    /// Where the truck ended, metres along the track from the finish line: negative before it,
    /// positive past it; nothing when the game did not say (or not yet).
    std::optional<double> metresPastFinish;
    bool won() const { return result == "won"; }
    bool weakLaunch() const { return result == "lost (off-centre)"; }
    std::string describe() const;
};

/// The outcome in a log line, if the line is one.
std::optional<LevelOutcome> parseOutcome(std::string_view line);
/// Where the truck ended, as in LevelOutcome::metresPastFinish, if the line says so.
std::optional<double> parseTruckEnded(std::string_view line);

class OutcomeLog {
public:
    OutcomeLog();
    ~OutcomeLog();
    OutcomeLog(const OutcomeLog&) = delete;
    OutcomeLog& operator=(const OutcomeLog&) = delete;

    /// The outcomes logged since the last take, oldest first.
    std::vector<LevelOutcome> take();
    /// Where the trucks ended (LevelOutcome::metresPastFinish), as logged since the last call.
    std::vector<double> takeEnded();
    /// The first error line logged while this lived ("" when none), for a report that says why.
    std::string firstError() const;

private:
    mutable std::mutex mutex_;
    std::vector<LevelOutcome> outcomes_;
    std::vector<double> ended_;
    std::string firstError_;
    int sink_;
};

} // namespace nj
