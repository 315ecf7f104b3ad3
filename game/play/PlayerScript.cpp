/*
 * Sorts the truck's trigger entries by tag and drives the shared GameManager directly: its
 * cameras, win sequence, stuck timer and finish effects. Without a live GameManager the finish
 * trigger is still hidden, but nothing else happens.
 */
#include "game/play/PlayerScript.h"

#include "engine/physics/Collider.h"
#include "engine/render/VirtualCamera.h"
#include "game/play/GameManager.h"

namespace nj {

namespace {

// Does nothing for an index past the list or a camera that is gone.
void showCamera(GameManager& gm, std::size_t index, bool on) {
    if (index < gm.Vcam.size())
        if (VirtualCamera* camera = gm.Vcam[index].get()) camera->object().setActive(on);
}

} // namespace

void PlayerScript::awake() { instance = this; }

void PlayerScript::onTriggerEnter(Collider& other) {
    SceneObject& trigger = other.object();
    GameManager* gm = GameManager::instance.get();
    if (trigger.compareTag("complete")) {
        trigger.setActive(false);
        // A finish after a loss has begun changes nothing: the first outcome holds.
        if (!gm || gm->outcome() != GameManager::Outcome::Running) return;
        gm->levelcomplete = true;
        // With all three cameras present, turning the finish one on first leaves no moment without
        // an active one.
        showCamera(*gm, 2, true);
        showCamera(*gm, 1, false);
        showCamera(*gm, 0, false);
        gm->WinGame();
        if (gm->failRoutine.running()) gm->failRoutine.stop();
        gm->failRoutine = RoutineHandle();
        for (const auto& fire : gm->FireFlames)
            if (SceneObject* f = fire.get()) f->setActive(true);
    } else if (trigger.compareTag("ramp")) {
        if (gm) showCamera(*gm, 1, true);
    }
}

} // namespace nj
