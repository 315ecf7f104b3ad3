/*
 * Gives win and fail feedback as a sound paired with a vibration, through actions registered by
 * name; the truck's event also sets the coins moving.
 */
#include "game/play/AnimationEventScript.h"

#include "game/audio/SoundManager.h"
#include "game/audio/Vibration.h"
#include "game/play/GameManager.h"

namespace nj {

void AnimationEventScript::awake() { instance = this; }

void AnimationEventScript::TruckEvent() {
    // The routine is started on this component, not on the GameManager. With no live GameManager,
    // only sound and vibration follow.
    if (GameManager* gm = GameManager::instance.get()) startRoutine(gm->CoinsMoveEvent());
    WinSoundAndVibrate();
}

void AnimationEventScript::WinSoundAndVibrate() {
    SoundManager::PlaySound(NameOfSounds::CoinGainSound, 1);
    vibrate(HapticPattern::Success);
}

void AnimationEventScript::FailSoundAndVibrate() {
    SoundManager::PlaySound(NameOfSounds::CarCrashSound, 1);
    vibrate(HapticPattern::Failure);
}

void AnimationEventScript::describe(TypeInfo<AnimationEventScript>& t) {
    t.action("TruckEvent", &AnimationEventScript::TruckEvent);
    t.action("WinSoundAndVibrate", &AnimationEventScript::WinSoundAndVibrate);
    t.action("FailSoundAndVibrate", &AnimationEventScript::FailSoundAndVibrate);
}

} // namespace nj
