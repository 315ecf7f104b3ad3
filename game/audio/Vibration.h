// The vibration rule every haptic call of the game obeys: play a pattern only while
// SoundManager::vibrationStatus is "true" (an unloaded status counts as off), and only when the
// platform has a haptics service.
#pragma once

#include "engine/platform/Haptics.h"

namespace nj {

bool vibrationAllowed();
/// Plays `pattern` when vibrationAllowed(); returns whether it did.
bool vibrate(HapticPattern pattern);

} // namespace nj
