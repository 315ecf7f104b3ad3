// AnimationEventScript: hooks that the win and fail panels' clips call by animation event.
//
//   awake()                 instance = this.
//   onCoinsCue()            releases the win coins (GameManager::releaseWinCoins, run here), then
//                           winSoundAndBuzz().
//   winSoundAndBuzz()    coin sound; the success pattern when vibration is on.
//   failSoundAndBuzz()   crash sound; the failure pattern when vibration is on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Weak.h"

namespace nj {

class AnimationEventScript : public Component {
public:
    static inline Instance<AnimationEventScript> instance; ///< nothing reads it

    void onCoinsCue();
    void winSoundAndBuzz();
    void failSoundAndBuzz();

    void awake() override;

    static void describe(TypeInfo<AnimationEventScript>& t);
};

} // namespace nj
