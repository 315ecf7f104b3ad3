// AnimationEventsScript: small hooks that clips call by animation event on their own object.
//
//   disableAnimator()   disables the animator on this object (the pose holds).
//   spawnCoins()            while the daily reward's board (the panel's first child) is shown,
//                           starts the daily reward's coin shower, run here; otherwise nothing.
//   hideObject()     deactivates this object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace nj {

class AnimationEventsScript : public Component {
public:
    void disableAnimator();
    void spawnCoins();
    void hideObject();

    static void describe(TypeInfo<AnimationEventsScript>& t);
};

} // namespace nj
