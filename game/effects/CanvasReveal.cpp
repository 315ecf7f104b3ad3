/*
 * Shows a canvas and stops its own object's animator, skipping whichever of the two is missing.
 */
#include "game/effects/CanvasReveal.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"

namespace nj {

void CanvasReveal::revealCanvas() {
    if (SceneObject* c = canvas.get()) c->setActive(true);
    if (Animator* a = getComponent<Animator>()) a->setEnabled(false);
}

} // namespace nj
