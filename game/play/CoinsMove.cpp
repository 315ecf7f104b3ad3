/*
 * Flies a win coin to the level play's coin bar and destroys it after two seconds.
 */
#include "game/play/CoinsMove.h"

#include "engine/core/Scene.h"
#include "game/play/CoinFlight.h"
#include "game/play/GameManager.h"

namespace nj {

namespace {

constexpr float lifeSeconds = 2;

} // namespace

void CoinsMove::start() {
    // Without a play controller or bar the coin stays where it is, and the timer started in
    // update() still removes it.
    if (GameManager* gm = GameManager::instance.get(); gm && gm->coinsBar) coinsBar = gm->coinsBar->child(0);
}

void CoinsMove::update() {
    if (!routine.control()) routine = startRoutine(DestroyCoin());
    if (SceneObject* target = coinsBar.get()) flyCoinTowards(object(), *target);
}

Routine CoinsMove::DestroyCoin() {
    co_await waitSeconds(lifeSeconds);
    if (scene()) scene()->destroy(object());
}

void CoinsMove::describe(TypeInfo<CoinsMove>& t) { t.action("DestroyCoin", &CoinsMove::DestroyCoin); }

} // namespace nj
