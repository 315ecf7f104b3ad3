/*
 * Passes its own enabling and disabling on to another object's active flag; an empty reference is
 * skipped.
 */
#include "game/effects/Companion.h"

#include "engine/core/SceneObject.h"

namespace nj {

void Companion::onEnable() {
    if (SceneObject* other = companion.get()) other->setActive(true);
}

void Companion::onDisable() {
    if (SceneObject* other = companion.get()) other->setActive(false);
}

void Companion::describe(TypeInfo<Companion>& t) { t.field("companion", &Companion::companion); }

} // namespace nj
