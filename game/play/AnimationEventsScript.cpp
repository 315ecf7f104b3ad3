/*
 * Lets a clip stop its object's animator, hide the object, or start the daily reward's coin
 * shower, each through an action registered in describe().
 */
#include "game/play/AnimationEventsScript.h"

#include "engine/anim/Animator.h"
#include "game/menus/DailyReward.h"
#include "game/menus/MainMenu.h"

namespace nj {

void AnimationEventsScript::disableAnimator() {
    if (auto* animator = getComponent<Animator>()) animator->setEnabled(false);
}

void AnimationEventsScript::spawnCoins() {
    MainMenu* menu = MainMenu::instance.get();
    // Each step passes a null on to the next, so the single test of board below covers a missing
    // menu, panel or first child as well.
    SceneObject* panel = menu ? menu->dailyRewardPanel.get() : nullptr;
    SceneObject* board = panel ? panel->child(0) : nullptr;
    if (!board || !board->activeSelf()) return;
    if (DailyReward* reward = DailyReward::instance.get()) startRoutine(reward->showerCoins());
}

void AnimationEventsScript::hideObject() { object().setActive(false); }

void AnimationEventsScript::describe(TypeInfo<AnimationEventsScript>& t) {
    t.action("DisableThisAnimator", &AnimationEventsScript::disableAnimator);
    t.action("SpawnCoins", &AnimationEventsScript::spawnCoins);
    t.action("DisableThisObject", &AnimationEventsScript::hideObject);
}

} // namespace nj
