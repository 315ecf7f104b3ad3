// OutcomeLog: the level outcomes the game reports, read from its log while this object lives.
// Level play writes one line when a level's outcome is decided:
//   "level outcome: Casel level 3 truck 1 won"          (or "lost (off-centre)", "lost (stuck)",
//                                                         "lost (time out)")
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
    bool won() const { return result == "won"; }
    std::string describe() const;
};

/// The outcome in a log line, if the line is one.
std::optional<LevelOutcome> parseOutcome(std::string_view line);

class OutcomeLog {
public:
    OutcomeLog();
    ~OutcomeLog();
    OutcomeLog(const OutcomeLog&) = delete;
    OutcomeLog& operator=(const OutcomeLog&) = delete;

    /// The outcomes logged since the last take, oldest first.
    std::vector<LevelOutcome> take();
    /// The first error line logged while this lived ("" when none), for a report that says why.
    std::string firstError() const;

private:
    mutable std::mutex mutex_;
    std::vector<LevelOutcome> outcomes_;
    std::string firstError_;
    int sink_;
};

} // namespace nj
