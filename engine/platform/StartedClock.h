// A clock that reads a chosen time at construction and runs on from it in real time, so a player
// can try tomorrow's daily reward today (`--clock "MM-dd-yyyy/HH:mm:ss"`).
#pragma once

#include "engine/platform/Clock.h"

#include <chrono>

namespace nj {

class StartedClock final : public Clock {
public:
    explicit StartedClock(LocalDateTime start);
    LocalDateTime now() const override;

private:
    std::int64_t startSeconds_;
    std::chrono::steady_clock::time_point startedAt_;
};

} // namespace nj
