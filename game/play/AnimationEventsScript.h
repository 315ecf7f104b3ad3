// AnimationEventsScript: small hooks that clips call by animation event on their own object.
//
//   DisableThisAnimator()   disables the animator on this object (the pose holds).
//   SpawnCoins()            while the daily reward's board (the panel's first child) is shown,
//                           starts the daily reward's coin shower, run here; otherwise nothing.
//   DisableThisObject()     deactivates this object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace nj {

class AnimationEventsScript : public Component {
public:
    void DisableThisAnimator();
    void SpawnCoins();
    void DisableThisObject();

    static void describe(TypeInfo<AnimationEventsScript>& t);
};

} // namespace nj
