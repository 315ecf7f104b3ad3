/*
 * Collects level outcomes, truck distances and the first error from the game's log lines. The
 * constructor registers a sink that parses each line as it is logged and stores what it finds
 * under a mutex; take() and takeEnded() hand the stored values over and empty the lists.
 * parseOutcome() also reads the text that LevelOutcome::describe() writes once the prefix is put
 * before it, so the two formats must change together.
 */
#include "tools/levels/OutcomeLog.h"

#include "engine/core/FloatText.h"
#include "engine/core/Log.h"

#include <charconv>
#include <utility>

namespace nj {
namespace {

constexpr std::string_view outcomePrefix = "level outcome: ";
constexpr std::string_view endedPrefix = "truck ended ";

/// Reads a whole number at the front of `text` and drops it; false when there is none.
bool takeNumber(std::string_view& text, int& out) {
    // A number too large for int fails like a missing one, and `text` is then left as it was.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec != std::errc() || end == text.data()) return false;
    text.remove_prefix(std::size_t(end - text.data()));
    return true;
}

bool takeWord(std::string_view& text, std::string_view word) {
    if (!text.starts_with(word)) return false;
    text.remove_prefix(word.size());
    return true;
}

} // namespace

std::string LevelOutcome::describe() const {
    return scene + " level " + std::to_string(level) + " truck " + std::to_string(truck) + " " + result;
}

std::optional<LevelOutcome> parseOutcome(std::string_view line) {
    // The prefix may stand anywhere in the line, so text before it does no harm.
    const std::size_t at = line.find(outcomePrefix);
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view rest = line.substr(at + outcomePrefix.size());
    // The last " level " is the divider, so a scene name may contain the word: "Big level Town
    // level 3 truck 1 won" gives the scene "Big level Town". Position 0 would mean an empty name.
    const std::size_t levelAt = rest.rfind(" level ");
    if (levelAt == std::string_view::npos || levelAt == 0) return std::nullopt;
    LevelOutcome o;
    o.scene = std::string(rest.substr(0, levelAt));
    rest.remove_prefix(levelAt);
    if (!takeWord(rest, " level ") || !takeNumber(rest, o.level) || !takeWord(rest, " truck ") ||
        !takeNumber(rest, o.truck) || !takeWord(rest, " "))
        return std::nullopt;
    // "won" must match exactly, while a loss keeps its reason in the result, which weakLaunch()
    // compares.
    if (rest != "won" && !rest.starts_with("lost")) return std::nullopt;
    o.result = std::string(rest);
    return o;
}

std::optional<double> parseTruckEnded(std::string_view line) {
    const std::size_t at = line.find(endedPrefix);
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view rest = line.substr(at + endedPrefix.size());
    // The distance runs up to the space before its unit.
    const std::size_t space = rest.find(' ');
    double metres = 0;
    // Written as !(metres >= 0) so that not-a-number is refused along with negatives; the sign
    // comes from the words instead. "14.2 m before the finish" gives -14.2 and "0.3 m past the
    // finish" gives 0.3.
    if (space == std::string_view::npos || !readFloat(rest.substr(0, space), metres) || !(metres >= 0))
        return std::nullopt;
    rest.remove_prefix(space);
    if (rest == " m before the finish") return -metres;
    if (rest == " m past the finish") return metres;
    return std::nullopt;
}

OutcomeLog::OutcomeLog()
    : sink_(Log::addSink([this](LogLevel level, std::string_view line) {
          // Lines can arrive from another thread while a run takes its results, so the lists are
          // touched only under the mutex.
          std::lock_guard lock(mutex_);
          if (auto o = parseOutcome(line)) {
              outcomes_.push_back(std::move(*o));
          } else if (auto past = parseTruckEnded(line)) {
              ended_.push_back(*past);
          } else if (level == LogLevel::Error && firstError_.empty()) {
              firstError_ = line;
          }
      })) {}

// The sink holds `this`, so it is removed before the members it writes to are destroyed.
OutcomeLog::~OutcomeLog() { Log::removeSink(sink_); }

std::vector<LevelOutcome> OutcomeLog::take() {
    std::lock_guard lock(mutex_);
    // Moves the list out and leaves an empty one in a single locked step, so no line is lost or
    // handed over twice.
    return std::exchange(outcomes_, {});
}

std::vector<double> OutcomeLog::takeEnded() {
    std::lock_guard lock(mutex_);
    return std::exchange(ended_, {});
}

// Unlike the two calls above, this leaves the text in place, so it can be asked again.
std::string OutcomeLog::firstError() const {
    std::lock_guard lock(mutex_);
    return firstError_;
}

} // namespace nj
