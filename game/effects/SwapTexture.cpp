/*
 * Assigns one of two material sets each frame and requests the flip to the other by name; the
 * names passed to invoke() are those describe() registers, so change them together.
 */
#include "game/effects/SwapTexture.h"

#include "engine/render/MeshRenderer.h"

namespace nj {

void SwapTexture::update() {
    if (MeshRenderer* r = getComponent<MeshRenderer>()) r->setSharedMaterials(b ? materials0 : materials1);
    invoke(b ? "changetexture1" : "changetexture", 1.5);
}

void SwapTexture::describe(TypeInfo<SwapTexture>& t) {
    t.field("materials0", &SwapTexture::materials0);
    t.field("materials1", &SwapTexture::materials1);
    t.action("changetexture", &SwapTexture::changetexture);
    t.action("changetexture1", &SwapTexture::changetexture1);
}

} // namespace nj
