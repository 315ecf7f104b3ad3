// Light: the scene's sun, a directional light shining along its object's forward (+z) axis.
// It overrides the "sun" of the scene's environment while it is active.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace nj {

class Light : public Component {
public:
    Color color{1.0f, 0.96f, 0.88f, 1}; ///< sunlight tint
    float intensity = 1.0f;             ///< multiplier
    bool shadows = true;                ///< casts the scene's shadows

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeInfo<Light>& t) {
        t.field("color", &Light::color);
        t.field("intensity", &Light::intensity).range(0, 8);
        t.field("shadows", &Light::shadows);
    }
};

} // namespace nj
