/*
 * Lists the light in RenderWorld's lights while it is enabled.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderWorld.h"

namespace nj {

void Light::onEnable() { RenderWorld::join(*this, &RenderWorld::lights, this); }
void Light::onDisable() { RenderWorld::leave(*this, &RenderWorld::lights, this); }

} // namespace nj
