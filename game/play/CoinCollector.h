// CoinCollector: one coin of the daily reward's coin shower, flying to the reward panel's coin
// bar. The shower makes each coin with this component disabled and enables the coins one a
// frame; a coin flies only once it is enabled.
//
//   start()    first frame after being enabled: the target is the child "CashBar" of the coin
//              effect (the daily reward panel's second child).
//   update()   each frame: a step of its flight (CoinFlight.h); on its first update it starts
//              DestroyCoin().
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Weak.h"

namespace nj {

class CoinCollector : public Component {
public:
    /// Waits 1 s of game time, then destroys the coin, arrived or not.
    Routine DestroyCoin();

    void start() override;
    void update() override;

    static void describe(TypeInfo<CoinCollector>& t);

private:
    Weak<SceneObject> coinsBar; ///< the target: the coin effect's "CashBar"
    RoutineHandle routine;      ///< the self-destroy routine, once started
};

} // namespace nj
