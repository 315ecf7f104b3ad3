// FlyingCoin: one coin flying to a coin bar and gone after its lifetime, arrived or not: the coins
// released after a win (registered as "CoinsMove") and the daily reward's coin shower ("CoinCollector").
// A coin sits disabled until whoever released it has set its target and lifetime and enables it.
//
//   update()   each frame once enabled: closes 2 x the frame's duration (at most all) of the
//              remaining distance, so it slows as it arrives and a frame of 0.5 s puts it on the
//              target; on its first update it starts destroyCoin().
//
// A coin on the screen moves in canvas space, between the rectangles the UI lays out; a coin in
// the world moves between world positions.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Weak.h"

namespace nj {

class FlyingCoin : public Component {
public:
    Weak<SceneObject> target; ///< where the coin flies; without one it stays where it is
    float lifetime = 1;       ///< s of game time from its first flying frame to its end, > 0

    /// Waits out the lifetime, then destroys the coin.
    Routine destroyCoin();

    void update() override;

    static void describe(TypeInfo<FlyingCoin>& t);

private:
    RoutineHandle routine; ///< the self-destroy routine, once started
};

} // namespace nj
