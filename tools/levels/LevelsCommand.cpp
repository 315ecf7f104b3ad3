/*
 * Turns the words of the levels command into LevelCheckOptions, runs checkLevels() and prints its
 * report. Usage errors go to `err` and return before the check starts, while a check that cannot
 * run reports on `out`.
 */
#include "tools/levels/LevelsCommand.h"

#include "tools/levels/LevelChecker.h"

#include <charconv>
#include <ostream>

namespace nj {
namespace {

bool parseCount(const std::string& text, int low, int high, int& out) {
    // The whole text must be the number, so "60x" and "" fail. `out` is written before the range
    // is tested and may hold a rejected value on false; the caller gives up then.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= low && out <= high;
}

} // namespace

int runLevelsCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    const char* usage = "usage: needlejump levels check [SCENE...] [--fps N] [--jobs N] [--coarse] [--fresh]";
    if (words.empty() || words[0] != "check") {
        err << usage << '\n';
        return 2;
    }
    LevelCheckOptions options;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w == "--coarse") {
            options.coarse = true;
        } else if (w == "--fresh") {
            options.fresh = true;
        } else if (w == "--fps" || w == "--jobs") {
            // One branch serves both options: the flag picks the upper limit and the field that
            // parseCount() fills.
            const bool fps = w == "--fps";
            if (i + 1 >= words.size() ||
                !parseCount(words[i + 1], 1, fps ? 1000 : 256, fps ? options.fps : options.jobs)) {
                err << "needlejump levels: " << w << " needs a number from 1 to " << (fps ? 1000 : 256) << '\n';
                return 2;
            }
            // Steps over the number, which would otherwise be taken for a scene name on the next
            // pass.
            ++i;
        } else if (w.starts_with("-")) {
            err << "needlejump levels: unknown option " << w << '\n' << usage << '\n';
            return 2;
        } else {
            options.scenes.push_back(w);
        }
    }
    const LevelCheckReport report = checkLevels(options);
    if (!report.error.empty()) {
        out << "levels: " << report.error << '\n';
        return 1;
    }
    for (const PairCheck& p : report.pairs) out << p.line() << '\n';
    out << report.summary() << '\n' << report.weakSummary() << std::endl;
    // Status 1 covers a failed pair as well as a check that could not run; 2 is kept for usage
    // errors.
    return report.allPass() ? 0 : 1;
}

} // namespace nj
