#include "game/play/AnimationEventsScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "game/menus/MainMenu.h"

namespace nj {

void AnimationEventsScript::DisableThisAnimator() {
    if (auto* animator = getComponent<Animator>()) animator->setEnabled(false);
}

void AnimationEventsScript::SpawnCoins() {
    MainMenu* menu = MainMenu::instance.get();
    SceneObject* panel = menu ? menu->dailyRewardPanel.get() : nullptr;
    SceneObject* board = panel ? panel->child(0) : nullptr;
    if (!board || !board->activeSelf()) return;
    // The daily reward's coin shower is not in the game yet; the hook is bound so the clip can
    // call it, and it does nothing more than say so.
    Log::info("AnimationEventsScript: no daily reward to spawn coins");
}

void AnimationEventsScript::DisableThisObject() { object().setActive(false); }

void AnimationEventsScript::describe(TypeInfo<AnimationEventsScript>& t) {
    t.action("DisableThisAnimator", &AnimationEventsScript::DisableThisAnimator);
    t.action("SpawnCoins", &AnimationEventsScript::SpawnCoins);
    t.action("DisableThisObject", &AnimationEventsScript::DisableThisObject);
}

} // namespace nj
