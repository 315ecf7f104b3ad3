// Splash: the start-up scene's one component. On its first frame it waits two seconds of game
// time, then loads the next scene in the build order in the background.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

class Splash : public nj::Component {
public:
    void start() override;
    /// Waits `t` seconds of game time, then loads the scene after the active one asynchronously.
    nj::Routine Wait(float t);

    static void describe(nj::TypeInfo<Splash>&) {}
};
