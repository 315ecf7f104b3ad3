/*
 * Adds the whole seconds elapsed on steady_clock to the start time, so adjusting the machine's
 * clock meanwhile does not move the result.
 */
#include "engine/platform/StartedClock.h"

namespace nj {

StartedClock::StartedClock(LocalDateTime start)
    : startSeconds_(start.toSeconds()), startedAt_(std::chrono::steady_clock::now()) {}

LocalDateTime StartedClock::now() const {
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - startedAt_);
    return LocalDateTime::fromSeconds(startSeconds_ + elapsed.count());
}

} // namespace nj
