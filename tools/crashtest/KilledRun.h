// One run of the game, killed with SIGKILL at a planned moment: after a delay, or a moment after
// the game logs a given line (the line comes as the action begins, so the kill lands inside it or
// just after). The game's output is read as it comes, through a pipe.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace nj {

struct KillPlan {
    std::chrono::microseconds delay{0};   ///< after the start, or after the line when there is one
    std::optional<std::string> afterLine; ///< a text the line contains
    int occurrence = 1;                   ///< which such line, from 1
};

struct KilledRun {
    bool killed = false; ///< false: the game ended before the moment came
    int exitStatus = 0;  ///< when not killed
    std::chrono::microseconds length{0};
    std::vector<std::string> lines; ///< everything the game printed

    /// Runs `args` (the game's path first) and kills it as planned.
    static KilledRun run(const std::vector<std::string>& args, const KillPlan& plan);
};

} // namespace nj
