/*
 * Adds up the physics steps in which no wheel touches the ground and judges the sum at the next
 * contact, going quiet for good after one haptic.
 */
#include "game/play/LandingHaptic.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/WheelCollider.h"
#include "game/audio/Vibration.h"
#include "game/play/GameManager.h"

#include <algorithm>

namespace nj {

void LandingHaptic::fixedUpdate() {
    if (felt_) return;
    const GameManager* play = GameManager::instance.get();
    if (!play || !play->pressCounted()) return;
    const auto wheels = object().getComponentsInChildren<WheelCollider>();
    // any_of over no wheels is false, which would count as flight.
    if (wheels.empty()) return;
    const bool grounded =
        std::any_of(wheels.begin(), wheels.end(), [](const WheelCollider* w) { return w->isGrounded(); });
    if (!grounded) {
        airSeconds_ += Time::fixedDeltaTime;
        return;
    }
    if (airSeconds_ >= minAirSeconds) {
        felt_ = true;
        vibrate(HapticPattern::HeavyImpact);
    }
    // Short hops never add up: at 0.3, two of 0.2 s stay silent.
    airSeconds_ = 0;
}

void LandingHaptic::describe(TypeInfo<LandingHaptic>& t) {
    t.field("minAirSeconds", &LandingHaptic::minAirSeconds).above(0);
}

} // namespace nj
