#include "engine/app/FrameCap.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace nj {

const PrefKeyRule frameCapKeyRule{"frameCap", PrefType::Int, 1, 1000};

int windowFrameCap(const AppOptions& o, PreferenceStore& store) {
    if (o.fpsGiven || !store.hasKey(frameCapKeyRule.key)) return o.fps;
    // A value of another type reads as 0: refused with the rest.
    const std::int32_t cap = store.getInt(frameCapKeyRule.key, 0);
    if (cap >= frameCapKeyRule.min && cap <= frameCapKeyRule.max) return cap;
    Log::warn("prefs: \"frameCap\" is not a frame rate from 1 to 1000; capping at ", o.fps);
    return o.fps;
}

} // namespace nj
