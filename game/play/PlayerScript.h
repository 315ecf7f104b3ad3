// PlayerScript: the truck's trigger handler, one on each truck.
//
//   awake()           instance = this (the last truck created).
//   onTriggerEnter()  after the physics step that brought a trigger in:
//                     "complete" (the finish): hides that trigger so the finish fires once and
//                     tells level play (GameManager::reachFinish decides what it means).
//                     "ramp": the jump camera takes over (every entry).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Weak.h"

namespace nj {

class PlayerScript : public Component {
public:
    static inline Instance<PlayerScript> instance; ///< the last truck's handler; nothing reads it

    void awake() override;
    void onTriggerEnter(Collider& other) override;

    static void describe(TypeInfo<PlayerScript>&) {}
};

} // namespace nj
