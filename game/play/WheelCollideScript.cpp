#include "game/play/WheelCollideScript.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"

namespace nj {

void WheelCollideScript::onCollisionEnter(const Collision& collision) {
    // The truck carries its tag on its root, where its body is; its colliders may sit below.
    const SceneObject* toucher = collision.rigidBody ? &collision.rigidBody->object() : collision.object;
    const bool player = toucher && toucher->compareTag("Player");
    SceneObject* truck = scene() ? scene()->findWithTag("Player") : nullptr;
    if (!truck) return;
    if (SceneObject* spheres = truck->findChild("WheelSphereColliders")) spheres->setActive(player);
}

} // namespace nj
