#include "game/effects/scri.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"

namespace nj {

void scri::camtrue() {
    if (SceneObject* c = canvas.get()) c->setActive(true);
    if (Animator* a = getComponent<Animator>()) a->setEnabled(false);
}

} // namespace nj
