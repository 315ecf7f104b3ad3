/*
 * Lets a haptic pattern through only when the switch and the platform both allow it, and reports
 * which happened.
 */
#include "game/audio/Vibration.h"

#include "engine/platform/Platform.h"
#include "game/audio/SoundManager.h"

namespace nj {

bool vibrationAllowed() { return SoundManager::vibrationStatus == "true"; }

bool vibrate(HapticPattern pattern) {
    Haptics* haptics = platform().haptics;
    if (!vibrationAllowed() || !haptics) return false;
    haptics->play(pattern);
    return true;
}

} // namespace nj
