/*
 * Answers animation events with a sound and a vibration pattern, and for the coins cue also starts
 * the release of the win coins.
 */
#include "game/play/AnimationEventScript.h"

#include "game/audio/SoundManager.h"
#include "game/audio/Vibration.h"
#include "game/play/GameManager.h"

namespace nj {

void AnimationEventScript::awake() { instance = this; }

void AnimationEventScript::onCoinsCue() {
    // Without a live GameManager no coins are released, but the sound and buzz still follow.
    if (GameManager* gm = GameManager::instance.get()) startRoutine(gm->releaseWinCoins());
    winSoundAndBuzz();
}

void AnimationEventScript::winSoundAndBuzz() {
    SoundManager::PlaySound(NameOfSounds::CoinGainSound, 1);
    vibrate(HapticPattern::Success);
}

void AnimationEventScript::failSoundAndBuzz() {
    SoundManager::PlaySound(NameOfSounds::CarCrashSound, 1);
    vibrate(HapticPattern::Failure);
}

void AnimationEventScript::describe(TypeInfo<AnimationEventScript>& t) {
    // The registered action names differ from the method names, so a method can be renamed here
    // without changing the name an event calls.
    t.action("TruckEvent", &AnimationEventScript::onCoinsCue);
    t.action("WinSoundAndVibrate", &AnimationEventScript::winSoundAndBuzz);
    t.action("FailSoundAndVibrate", &AnimationEventScript::failSoundAndBuzz);
}

} // namespace nj
