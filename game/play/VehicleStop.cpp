#include "game/play/VehicleStop.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace nj {

namespace {
constexpr float slowingDrag = 4; ///< 1/s: brings a truck at speed to rest within the zone's run-out
} // namespace

void VehicleStop::onTriggerEnter(Collider& other) {
    if (used_) return;
    // A truck's colliders sit on its children; the tag and the body belong to the truck itself.
    RigidBody* body = other.attachedRigidBody();
    SceneObject& truck = body ? body->object() : other.object();
    if (!truck.compareTag("Player")) return;
    used_ = true;
    if (body) body->drag = slowingDrag;
    if (scene()) scene()->destroy(object());
    Log::info("trugger");
}

} // namespace nj
