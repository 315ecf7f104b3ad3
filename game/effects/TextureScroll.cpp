#include "game/effects/TextureScroll.h"

#include "engine/core/Time.h"

#include <cmath>

namespace nj {

void TextureScroll::start() { renderer = getComponent<MeshRenderer>(); }

void TextureScroll::update() {
    // The texture repeats every unit, so only the fraction matters; a float offset of hours of
    // play would scroll in visible steps.
    const float offset = static_cast<float>(std::fmod(Time::time() * double(scrollSpeed), 1.0));
    if (MeshRenderer* r = renderer.get()) r->material().setTextureOffset(Material::mainTexture, {offset, 0});
}

} // namespace nj
