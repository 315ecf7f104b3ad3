/*
 * Copies the simulated store's card state onto a scene object every frame and passes the player's
 * answer back to that store.
 */
#include "game/services/ReviewCardView.h"

#include "engine/platform/Platform.h"
#include "engine/platform/SimulatedReviewStore.h"

namespace nj {

SimulatedReviewStore* ReviewCardView::store() { return dynamic_cast<SimulatedReviewStore*>(platform().review); }

void ReviewCardView::update() {
    SimulatedReviewStore* s = store();
    const bool on = s && s->card();
    // setActive is called only when the state has changed.
    if (SceneObject* c = card.get(); c && c->activeSelf() != on) c->setActive(on);
}

void ReviewCardView::rate(int stars) {
    if (SimulatedReviewStore* s = store()) s->rate(stars);
}

void ReviewCardView::notNow() {
    if (SimulatedReviewStore* s = store()) s->dismiss();
}

} // namespace nj
