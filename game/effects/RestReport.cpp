/*
 * Follows one truck's run to its end: a finish trigger cuts the drive and raises the drag, while
 * update() waits for the body to move and then settle before it logs the result. The two callbacks
 * share no state, so a truck that stops short of the finish is reported too.
 */
#include "game/effects/RestReport.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshFilter.h"
#include "engine/vehicle/VehicleController.h"

#include <cstdio>

namespace nj {

void RestReport::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag("complete")) return;
    if (auto* drive = getComponent<VehicleController>()) {
        drive->killEngine();
        drive->setThrottleInput(0);
    }
    if (auto* body = getComponent<RigidBody>()) body->drag = 3;
}

int RestReport::dentedVertices() const {
    int dented = 0;
    for (MeshFilter* f : object().getComponentsInChildren<MeshFilter>(true)) {
        if (!f->hasInstance() || !f->sharedMesh()) continue;
        const auto& now = f->drawnMesh()->positionData();
        const auto& was = f->sharedMesh()->positionData();
        // The comparison adds 0 or 1, so a vertex counts once however far it moved.
        for (std::size_t i = 0; i < now.size() && i < was.size(); ++i) dented += now[i] != was[i];
    }
    return dented;
}

void RestReport::update() {
    const RigidBody* body = getComponent<RigidBody>();
    if (!body || reported_) return;
    const float speed = glm::length(body->velocity());
    // Latched, so a truck still waiting at the start is not taken for one that has come to rest.
    if (speed > 2) moved_ = true;
    // One frame at or above restSpeed clears the count; at 0.02 s a frame the default needs about
    // 50 slow frames in a row.
    still_ = moved_ && speed < restSpeed ? still_ + Time::deltaTime() : 0;
    if (!moved_ || still_ < restSeconds) return;
    reported_ = true;
    const Vec3 p = transform().position();
    char at[96];
    std::snprintf(at, sizeof at, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    Log::info("truck came to rest at ", at, "; ", dentedVertices(), " vertices dented");
}

} // namespace nj
