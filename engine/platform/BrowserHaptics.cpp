#include "engine/platform/BrowserHaptics.h"

#include "engine/core/Log.h"

#include <emscripten.h>

namespace nj {
namespace {

// A pattern is on, off, on... in milliseconds; false where the browser cannot vibrate.
// clang-format off
EM_JS(int, browserVibrate, (int first, int pause, int second), {
    if (!navigator.vibrate) return 0;
    return navigator.vibrate(second > 0 ? [first, pause, second] : first) ? 1 : 0;
});
// clang-format on

struct Buzz {
    int first, pause, second; ///< ms
};

Buzz buzzFor(HapticPattern p) {
    switch (p) {
    case HapticPattern::Success: return {40, 60, 80};
    case HapticPattern::Failure: return {320, 0, 0};
    case HapticPattern::Warning: return {90, 70, 90};
    case HapticPattern::LightImpact: return {20, 0, 0};
    case HapticPattern::HeavyImpact: return {90, 0, 0};
    }
    return {0, 0, 0};
}

} // namespace

void BrowserHaptics::play(HapticPattern pattern) {
    const Buzz b = buzzFor(pattern);
    const bool buzzed = browserVibrate(b.first, b.pause, b.second) != 0;
    Log::info("haptic: ", hapticName(pattern), buzzed ? " (vibrate)" : "");
}

} // namespace nj
