#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace nj {

void Time::beginFrame(float realDelta) {
    // The clocks read the time at the start of the frame: the first frame runs at 0, and a
    // frame's delta is the time it is about to cover.
    lastUnscaledTime_ = unscaledTime_;
    lastTime_ = time_;
    unscaledTime_ += unscaledDelta_;
    time_ += delta_;
    unscaledDelta_ = std::isfinite(realDelta) ? std::max(realDelta, 0.0f) : 0.0f;
    delta_ = unscaledDelta_ * scale_;
    accumulator_ += delta_;
    ++frame_;
}

double Time::gameTimeAt(double realTime) {
    if (realTime >= unscaledTime_) return time_;
    if (realTime <= lastUnscaledTime_) return lastTime_;
    const double along = (realTime - lastUnscaledTime_) / (unscaledTime_ - lastUnscaledTime_);
    return lastTime_ + (time_ - lastTime_) * along;
}

int Time::takeFixedSteps() {
    // A small tolerance so that three 1/60 s frames make one 0.02 s step in the third frame
    // instead of drifting by rounding.
    constexpr double tolerance = 1e-7;
    int steps = 0;
    while (accumulator_ + tolerance >= fixedDeltaTime && steps < maxFixedStepsPerFrame) {
        accumulator_ -= fixedDeltaTime;
        ++steps;
    }
    if (steps == maxFixedStepsPerFrame) accumulator_ = std::min<double>(accumulator_, fixedDeltaTime);
    accumulator_ = std::max(accumulator_, 0.0);
    alpha_ = static_cast<float>(accumulator_ / fixedDeltaTime);
    return steps;
}

void Time::reset() {
    delta_ = unscaledDelta_ = alpha_ = 0;
    scale_ = 1;
    time_ = unscaledTime_ = accumulator_ = 0;
    lastTime_ = lastUnscaledTime_ = 0;
    frame_ = 0;
}

} // namespace nj
