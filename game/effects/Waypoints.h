// Waypoints: moves its object at constant speed towards one of a list of waypoint objects and,
// on arrival (closer than WPradius), picks the next one at random, the same one included.
// Each frame (update()), by game time.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <vector>

namespace nj {

class Waypoints : public Component {
public:
    std::vector<Weak<SceneObject>> waypoints; ///< at least one to move at all
    int current = 0;                          ///< index of the waypoint approached
    float speed = 0;                          ///< metres per second
    float WPradius = 1.0f;                    ///< arrival radius, metres

    void update() override;
    static void describe(TypeInfo<Waypoints>& t);
};

} // namespace nj
