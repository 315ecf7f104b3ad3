// The device's local clock, read by the game's clock component. Desktop: SystemClock, or
// StartedClock when `--clock` asks for a chosen start; tests: FakeClock.
#pragma once

#include "engine/platform/LocalDateTime.h"

namespace nj {

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime now() const = 0;
};

} // namespace nj
