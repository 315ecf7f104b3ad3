// CoinsMove: one coin released after a win, flying to the coin bar. It sits disabled on a coin
// under GameManager's coinSpawner until the win panel's coin event enables it.
//
//   start()    first frame after being enabled: the target is the first child of the level
//              play's coinsBar.
//   update()   each frame: a step of its flight (CoinFlight.h); on its first update it starts
//              DestroyCoin().
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Weak.h"

namespace nj {

class CoinsMove : public Component {
public:
    /// Waits 2 s of game time, then destroys the coin, arrived or not.
    Routine DestroyCoin();

    void start() override;
    void update() override;

    static void describe(TypeInfo<CoinsMove>& t);

private:
    Weak<SceneObject> coinsBar; ///< the target: the coin bar's first child
    RoutineHandle routine;      ///< the self-destroy routine, once started
};

} // namespace nj
