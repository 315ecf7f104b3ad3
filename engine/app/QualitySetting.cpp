/*
 * Works out the quality level afresh on each call, so a changed stored value counts from the next
 * read. parseGraphicsQuality() decides both what the key rule accepts and what current() takes, so
 * the two cannot disagree.
 */
#include "engine/app/QualitySetting.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace nj {
namespace {

bool isQualityLevel(std::string_view text) { return parseGraphicsQuality(text).has_value(); }

} // namespace

const PrefKeyRule graphicsQualityKeyRule{"graphicsQuality", PrefType::String,           0, 0,
                                         isQualityLevel,    "auto, high, medium or low"};

GraphicsQuality QualitySetting::current(const PreferenceStore& store) {
    if (commandLine_) return *commandLine_;
    if (!store.hasKey(graphicsQualityKeyRule.key)) return GraphicsQuality::Auto;
    // A value of another type reads as "": refused with the rest.
    const std::string stored = store.getString(graphicsQualityKeyRule.key);
    if (const std::optional<GraphicsQuality> level = parseGraphicsQuality(stored)) {
        // Forgets the last refusal, so the same bad text is warned about again if it comes back
        // after a good one.
        refused_.reset();
        return *level;
    }
    if (refused_ != stored) {
        Log::warn("prefs: \"graphicsQuality\" is not auto, high, medium or low; drawing with auto");
        refused_ = stored;
    }
    return GraphicsQuality::Auto;
}

} // namespace nj
