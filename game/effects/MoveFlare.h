// MoveFlare: drifts its object from one marker towards another and, on arrival, puts it back
// at the first marker to drift again. Each frame (update()) the drift goes a tenth of the way
// per second of game time, measured from startPosition, so a full pass takes 10 seconds and
// stands still while the game is paused.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace nj {

class MoveFlare : public Component {
public:
    Weak<SceneObject> targetPosition; ///< the marker drifted towards
    Weak<SceneObject> startPosition;  ///< the marker started from and returned to
    bool reachpos = false;            ///< true only while being put back

    void update() override;
    /// How far along the current pass, 0..1.
    float progress() const { return progress_; }

    static void describe(TypeInfo<MoveFlare>& t);

private:
    float progress_ = 0;
};

} // namespace nj
