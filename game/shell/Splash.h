// Splash: the start-up scene's one component. On its first frame it starts building the next
// scene in the build order in the background, waits two seconds of game time, then loads that
// scene: the switch finds it built (and, with a window, its textures and shaders ready).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

class Splash : public nj::Component {
public:
    void start() override;
    /// Waits `t` seconds of game time, then loads the scene after the active one asynchronously.
    nj::Routine Wait(float t);

    static void describe(nj::TypeInfo<Splash>&) {}

private:
    static int nextScene();
};
