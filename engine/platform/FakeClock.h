// A clock that only moves when a test moves it.
#pragma once

#include "engine/platform/Clock.h"

namespace nj {

class FakeClock final : public Clock {
public:
    explicit FakeClock(LocalDateTime start = {2024, 3, 12, 9, 0, 0}) : now_(start) {}
    LocalDateTime now() const override { return now_; }
    void set(LocalDateTime t) { now_ = t; }
    void advance(std::int64_t seconds) { now_ = LocalDateTime::fromSeconds(now_.toSeconds() + seconds); }

private:
    LocalDateTime now_;
};

} // namespace nj
