// WheelRotator: spins its object steadily about its own z axis, for parts that only need to
// look as if they turn. Each frame (update()), by game time: still while the game is paused.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace nj {

class WheelRotator : public Component {
public:
    float speed = 0; ///< degrees per second of game time, any sign

    void update() override;
    static void describe(TypeInfo<WheelRotator>& t) { t.field("speed", &WheelRotator::speed); }
};

} // namespace nj
