// FramePacer: the frame cap's timeline for a live window without vsync. Frames fall due a period
// apart on one timeline, so a sleep that wakes late does not make the next frame later too (a
// tenth of a millisecond each is 0.6 fps at 60); after a frame that started a period or more late,
// the timeline starts again from it. The first frame is shown as soon as it is drawn: the cap
// paces the ones after it.
//
//   if (pacer.early(now)) sleep_until(pacer.due());   // then read the clock again
//   pacer.frameStarts(now, period);
#pragma once

#include <chrono>

namespace nj {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    /// A frame about to start at `now` is early: it waits until due(). The first never is.
    bool early(Clock::time_point now) const { return started_ && now < due_; }
    /// When the next frame may start.
    Clock::time_point due() const { return due_; }
    /// A frame starts at `now`, frames `period` apart.
    void frameStarts(Clock::time_point now, Clock::duration period) {
        due_ = !started_ || now - due_ >= period ? now + period : due_ + period;
        started_ = true;
    }

private:
    bool started_ = false;
    Clock::time_point due_{};
};

} // namespace nj
