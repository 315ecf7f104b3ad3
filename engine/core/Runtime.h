// The frame, in the order the game relies on (the one place it is written; Component.h,
// FrameHooks.h, Routine.h and docs/ARCHITECTURE.md refer here):
//   input → fixed steps (fixedUpdate, physics step, collision and trigger reports, each step)
//   → start() of new components → update() → timed routines → lateUpdate() → animation
//   → rendering → deferred destruction → at most one scene switch.
// The active scene runs first, then the objects kept alive across loads. Kept objects get their
// component callbacks and routines; the module phases (physics, animation, drawing) serve the
// active scene only.
#pragma once

namespace nj {

class Runtime {
public:
    /// Runs one frame that took `realDelta` seconds of real time.
    static void frame(float realDelta);
    /// True while frame() runs (scene switches from inside it are deferred to its end).
    static bool inFrame() { return inFrame_; }
    /// Back to a clean start: no scenes, routines, time or input (between tests).
    static void reset();

private:
    static inline bool inFrame_ = false;
};

} // namespace nj
