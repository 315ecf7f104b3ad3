/*
 * Gives animation clips three callable hooks that act on the component's own object or start the
 * daily reward's coins; describe() registers them by name.
 */
#include "game/play/AnimationEventsScript.h"

#include "engine/anim/Animator.h"
#include "game/menus/DailyReward.h"
#include "game/menus/MainMenu.h"

namespace nj {

void AnimationEventsScript::DisableThisAnimator() {
    if (auto* animator = getComponent<Animator>()) animator->setEnabled(false);
}

void AnimationEventsScript::SpawnCoins() {
    MainMenu* menu = MainMenu::instance.get();
    SceneObject* panel = menu ? menu->dailyRewardPanel.get() : nullptr;
    SceneObject* board = panel ? panel->child(0) : nullptr;
    // Any link from the menu down to the board may be missing, and a null one falls through to
    // this test, so a clip playing without the menu does nothing.
    if (!board || !board->activeSelf()) return;
    if (DailyReward* reward = DailyReward::instance.get()) startRoutine(reward->SpawnRewardCoins());
}

void AnimationEventsScript::DisableThisObject() { object().setActive(false); }

void AnimationEventsScript::describe(TypeInfo<AnimationEventsScript>& t) {
    t.action("DisableThisAnimator", &AnimationEventsScript::DisableThisAnimator);
    t.action("SpawnCoins", &AnimationEventsScript::SpawnCoins);
    t.action("DisableThisObject", &AnimationEventsScript::DisableThisObject);
}

} // namespace nj
