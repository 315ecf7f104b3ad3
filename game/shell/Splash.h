// Splash: the start-up scene's one component. On its first frame it starts building the scene of
// the theme the player chose or played last (ThemeProgress) in the background, waits two seconds of game time, then loads that scene: the switch
// finds it built (and, with a window, its textures and shaders ready).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

class Splash : public nj::Component {
public:
    void start() override;
    /// Waits `t` seconds of game time, then loads the current theme's scene asynchronously.
    nj::Routine Wait(float t);

    static void describe(nj::TypeInfo<Splash>&) {}

private:
    static const char* nextScene();
};
