// Where engine modules join the frame. A module adds its work to a phase once (the physics
// world steps in FixedStep, the renderer draws in Render); the runtime runs each phase's hooks
// in the order of their `order` value, for the active scene. Where each phase falls in the
// frame: Runtime.h.
//
//   Input       after the app fed this frame's events; UI routes presses here
//   Services    platform results delivered on the main loop (HTTP, adverts, review)
//   FixedStep   once per fixed step, after fixedUpdate(): physics step, then its reports
//   Animation   after lateUpdate(): animators and their events
//   Render      drawing
//   EndFrame    after deferred destruction, before a scene switch
//   WarmUp      outside the frame: run by the window, once, on a scene built ahead and not yet
//               opened (none of its components has run): modules ready what its first frame
//               draws with, reading the scene only. Never in headless runs.
#pragma once

#include <functional>

namespace nj {

class Scene;

enum class FramePhase { Input, Services, FixedStep, Animation, Render, EndFrame, WarmUp };

class FrameHooks {
public:
    using Hook = std::function<void(Scene&)>;
    /// Returns an id for remove().
    static int add(FramePhase phase, Hook hook, int order = 0);
    static void remove(int id);
    static void run(FramePhase phase, Scene& scene);
};

} // namespace nj
