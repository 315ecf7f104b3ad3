/*
 * Registers the render components by name, then connects mesh colliders and the window to the rest
 * of the engine.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshColliderSource.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"
#include "engine/render/Window.h"

namespace nj::render {

void registerTypes() {
    TypeRegistry& registry = TypeRegistry::get();
    // The string stands apart from the C++ type: renaming the class is harmless, but changing the
    // string breaks scene files using it.
    registry.add<Camera>("Camera");
    registry.add<VirtualCamera>("VirtualCamera");
    registry.add<Light>("Light");
    registry.add<MeshFilter>("MeshFilter");
    registry.add<MeshRenderer>("MeshRenderer");
    registry.add<ParticleSystem>("ParticleSystem");
    connectMeshColliders();
    Window::becomeTheDisplay();
}

} // namespace nj::render
