#include "game/AllTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "engine/vehicle/VehicleTypes.h"
#include "game/GameTypes.h"
#include "game/shell/GameSprites.h"

namespace nj {

void registerAllTypes() {
    // The engine's modules in the order they build on each other, then the game.
    physics::registerTypes();
    vehicle::registerTypes();
    render::registerTypes();
    ui::registerTypes();
    anim::registerTypes();
    audio::registerTypes();
    game::registerTypes();
    // Not a type, but named by scenes the same way: the pictures "sprite" fields may use.
    game::registerSprites();
}

} // namespace nj
