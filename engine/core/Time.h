// Game time. One frame advances it by the frame's real delta times the time scale; fixed steps
// of 0.02 s are taken from the scaled time. A time scale of 0 freezes scaled time, fixed steps,
// physics and game-time waits; each-frame callbacks still run, with a delta of 0.
// The time scale is class-level state: it survives scene loads.
#pragma once

#include <cmath>

namespace nj {

class Time {
public:
    static constexpr float fixedDeltaTime = 0.02f;  ///< seconds per physics step
    static constexpr int maxFixedStepsPerFrame = 8; ///< a long frame is not caught up beyond this

    static float deltaTime() { return delta_; }                 ///< scaled seconds of this frame
    static float unscaledDeltaTime() { return unscaledDelta_; } ///< real seconds of this frame
    static double time() { return time_; }                      ///< scaled seconds at the start of this frame
    static double unscaledTime() { return unscaledTime_; }      ///< real seconds at the start of this frame
    static long frameCount() { return frame_; }                 ///< frames begun since start
    /// The game time at `realTime` (s on the real-time clock, at most this frame's start): an
    /// input event's moment in game seconds. Linear over the span the last frame covered, at the
    /// pace it ran; earlier moments are taken at that span's start, later ones at this frame's.
    static double gameTimeAt(double realTime);
    static float timeScale() { return scale_; }
    /// 0 pauses the game, 1 is normal speed. Negative and non-finite values are taken as 0.
    static void setTimeScale(float scale) { scale_ = std::isfinite(scale) && scale > 0 ? scale : 0; }
    /// How far the render frame sits between the last two fixed steps, 0..1 (for interpolation).
    static float fixedAlpha() { return alpha_; }

    // Runtime use only.
    static void beginFrame(float realDelta);
    static int takeFixedSteps(); ///< how many fixed steps this frame makes; updates fixedAlpha
    static void reset();

private:
    static inline float delta_ = 0, unscaledDelta_ = 0, scale_ = 1, alpha_ = 0;
    static inline double time_ = 0, unscaledTime_ = 0, accumulator_ = 0;
    static inline double lastTime_ = 0, lastUnscaledTime_ = 0; ///< the start of the frame before this one
    static inline long frame_ = 0;
};

} // namespace nj
