// SwapTexture: alternates its object's material set between two sets every 1.5 seconds of game
// time, materials0 first. Each frame (update()) it assigns the set `b` selects and asks for the
// opposite flip 1.5 seconds later, by the delayed calls "changetexture" and "changetexture1".
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"

#include <vector>

namespace nj {

class SwapTexture : public Component {
public:
    std::vector<MaterialPtr> materials0; ///< shown while b is true
    std::vector<MaterialPtr> materials1; ///< shown while b is false
    bool b = true;

    void update() override;
    void changetexture() { b = true; }
    void changetexture1() { b = false; }

    static void describe(TypeInfo<SwapTexture>& t);
};

} // namespace nj
