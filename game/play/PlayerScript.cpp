#include "game/play/PlayerScript.h"

#include "engine/physics/Collider.h"
#include "engine/render/VirtualCamera.h"
#include "game/play/GameManager.h"
#include "game/shell/SceneRefs.h"

namespace nj {

namespace {

constexpr float takeOffKickDegrees = 16;   ///< the jump camera's view widens by this at the ramp
constexpr float takeOffKickSeconds = 1.1f; ///< and eases back over this, about the climb and the lip

} // namespace

void PlayerScript::awake() { instance = this; }

void PlayerScript::onTriggerEnter(Collider& other) {
    SceneObject& trigger = other.object();
    GameManager* gm = GameManager::instance.get();
    if (trigger.compareTag("complete")) {
        trigger.setActive(false);
        if (gm) gm->reachFinish();
    } else if (trigger.compareTag("ramp") && gm) {
        if (VirtualCamera* jump = itemAt(gm->views.cameras, 1)) {
            jump->object().setActive(true);
            // The take-off is the moment of the run: the view punches out as the truck hits the ramp.
            jump->kick(takeOffKickDegrees, takeOffKickSeconds);
        }
    }
}

} // namespace nj
