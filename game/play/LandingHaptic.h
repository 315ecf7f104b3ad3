// LandingHaptic: on each truck. After the launch, the truck's first touchdown after a flight
// (the landing past the jump, or the crash of a weak launch into the pit) plays a heavy
// haptic, once a level, under the vibration switch (Vibration.h). A flight is at least
// `minAirSeconds` with no wheel on the ground; the run-up's bumps never count.
//
//   fixedUpdate()  each physics step after the gas press: watches the wheels for the flight
//                  and the touchdown after it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace nj {

class LandingHaptic : public Component {
public:
    float minAirSeconds = 0.3f; ///< s with every wheel off the ground that make a flight; > 0

    void fixedUpdate() override;

    static void describe(TypeInfo<LandingHaptic>& t);

private:
    float airSeconds_ = 0;
    bool felt_ = false;
};

} // namespace nj
