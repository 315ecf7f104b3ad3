// AnimatorWorld: the animators of one scene that are active and enabled, and the Animation
// phase hook that advances them. Animators join in onEnable() and leave in onDisable(), so a
// frame touches only what moves.
#pragma once

#include "engine/core/Scene.h"

#include <vector>

namespace nj {

class Animator;

class AnimatorWorld : public SceneService {
public:
    explicit AnimatorWorld(Scene&) {}
    std::vector<Weak<Animator>> animators;

    /// Adds the Animation phase hook once per process.
    static void install();
    /// Advances every animator of the scene by this frame's time.
    static void run(Scene& scene);
};

} // namespace nj
