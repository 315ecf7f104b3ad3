// The browser's haptics: each pattern is a navigator.vibrate pattern of the same shape as the
// desktop's controller rumble, where the browser has the call (phones' browsers mostly do), and a
// log line ("haptic: success") either way. The game's vibration switch decides whether to call.
#pragma once

#include "engine/platform/Haptics.h"

namespace nj {

class BrowserHaptics final : public Haptics {
public:
    void play(HapticPattern pattern) override;
};

} // namespace nj
