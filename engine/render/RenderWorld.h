// The renderer's lists for one scene: the mesh renderers, cameras, lights and particle systems
// that are active and enabled. Components join in onEnable() and leave in onDisable(), so a
// frame walks only what it draws.
#pragma once

#include "engine/core/Scene.h"

#include <algorithm>
#include <vector>

namespace nj {

class MeshRenderer;
class Camera;
class Light;
class ParticleSystem;

class RenderWorld : public SceneService {
public:
    explicit RenderWorld(Scene&) {}

    std::vector<MeshRenderer*> renderers;
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<ParticleSystem*> particles;

    template <typename T> static void join(Component& c, std::vector<T*> RenderWorld::*list, T* self) {
        if (Scene* s = c.scene()) (s->service<RenderWorld>().*list).push_back(self);
    }
    template <typename T> static void leave(Component& c, std::vector<T*> RenderWorld::*list, T* self) {
        if (Scene* s = c.scene())
            if (auto* w = s->findService<RenderWorld>()) std::erase(w->*list, self);
    }
};

} // namespace nj
