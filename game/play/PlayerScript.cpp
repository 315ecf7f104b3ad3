#include "game/play/PlayerScript.h"

#include "engine/physics/Collider.h"
#include "engine/render/VirtualCamera.h"
#include "game/play/GameManager.h"

namespace nj {

namespace {

constexpr float takeOffKickDegrees = 16;   ///< the jump camera's view widens by this at the ramp
constexpr float takeOffKickSeconds = 1.1f; ///< and eases back over this, about the climb and the lip

VirtualCamera* camera(GameManager& gm, std::size_t index) {
    return index < gm.Vcam.size() ? gm.Vcam[index].get() : nullptr;
}

void showCamera(GameManager& gm, std::size_t index, bool on) {
    if (VirtualCamera* c = camera(gm, index)) c->object().setActive(on);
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
        showCamera(*gm, 2, true);
        showCamera(*gm, 1, false);
        showCamera(*gm, 0, false);
        gm->WinGame();
        if (gm->failRoutine.running()) gm->failRoutine.stop();
        gm->failRoutine = RoutineHandle();
        for (const auto& fire : gm->FireFlames)
            if (SceneObject* f = fire.get()) f->setActive(true);
    } else if (trigger.compareTag("ramp") && gm) {
        showCamera(*gm, 1, true);
        // The take-off is the moment of the run: the view punches out as the truck hits the ramp.
        if (VirtualCamera* jump = camera(*gm, 1)) jump->kick(takeOffKickDegrees, takeOffKickSeconds);
    }
}

} // namespace nj
