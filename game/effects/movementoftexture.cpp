/*
 * Sets the main texture's sideways offset from the game clock: at scrollSpeed 0.5, 4 s gives 2.
 */
#include "game/effects/movementoftexture.h"

#include "engine/core/Time.h"

namespace nj {

void movementoftexture::start() { rend = getComponent<MeshRenderer>(); }

void movementoftexture::update() {
    if (MeshRenderer* r = rend.get())
        r->material().setTextureOffset(Material::mainTexture, {static_cast<float>(Time::time()) * scrollSpeed, 0});
}

} // namespace nj
