/*
 * Moves an object along the line between two markers by a stored fraction, starting over on
 * arrival.
 */
#include "game/effects/MoveFlare.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace nj {

void MoveFlare::update() {
    const SceneObject* from = startPosition.get();
    const SceneObject* to = targetPosition.get();
    // With a marker missing, progress_ is kept, so the drift later resumes where it stopped.
    if (reachpos || !from || !to) return;
    // The fraction of one frame's step is taken cumulatively, so the flare really gets there.
    progress_ = std::clamp(progress_ + Time::deltaTime() * 0.1f, 0.0f, 1.0f);
    // Read afresh each frame, so the path follows markers that move: at progress_ 0.5 the flare
    // sits midway between them.
    const Vec3 start = from->transform().position(), target = to->transform().position();
    transform().setPosition(progress_ >= 1 ? target : glm::mix(start, target, progress_));
    if (progress_ >= 1) {
        reachpos = true;
        transform().setPosition(start);
        progress_ = 0;
        reachpos = false;
    }
}

void MoveFlare::describe(TypeInfo<MoveFlare>& t) {
    t.field("PositionToMove", &MoveFlare::targetPosition);
    t.field("OriginalPosition", &MoveFlare::startPosition);
}

} // namespace nj
