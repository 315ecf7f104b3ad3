// Companion: keeps another object shown exactly while its own object is, such as the plate
// behind a label that code shows and hides (the press label over the speed meter). The
// companion is placed before the label among its siblings, so it is drawn behind it.
//
//   onEnable()   the object shows: so does the companion.
//   onDisable()  the object hides (or goes with its scene): so does the companion.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Weak.h"

namespace nj {

class Companion : public Component {
public:
    Weak<SceneObject> companion; ///< shown and hidden with this object

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeInfo<Companion>& t);
};

} // namespace nj
