/*
 * Maps each vibration pattern to a string literal, which callers must not free.
 */
#include "engine/platform/Haptics.h"

namespace nj {

const char* hapticName(HapticPattern pattern) {
    switch (pattern) {
    case HapticPattern::Success: return "success";
    case HapticPattern::Failure: return "failure";
    case HapticPattern::Warning: return "warning";
    case HapticPattern::LightImpact: return "light impact";
    case HapticPattern::HeavyImpact: return "heavy impact";
    }
    // Only a value cast from outside the enumerators gets here.
    return "unknown";
}

} // namespace nj
