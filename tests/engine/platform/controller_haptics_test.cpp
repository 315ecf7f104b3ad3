/*
 * Captures the log while five haptic patterns are played and expects one line for each, in play
 * order.
 */
#include "engine/platform/ControllerHaptics.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace nj {
namespace {

TEST(ControllerHaptics, EveryPatternLogsALineWithOrWithoutAController) {
    ControllerHaptics haptics;
    LogCapture log;
    for (HapticPattern p : {HapticPattern::Success, HapticPattern::Failure, HapticPattern::Warning,
                            HapticPattern::LightImpact, HapticPattern::HeavyImpact})
        haptics.play(p);
    const std::vector<std::string> lines = log.lines();
    ASSERT_EQ(lines.size(), 5u);
    const char* names[] = {"success", "failure", "warning", "light impact", "heavy impact"};
    // rfind from position 0 can match just at the start, so this is a prefix check and text after
    // the name passes.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(lines[i].rfind(std::string("haptic: ") + names[i], 0), 0u) << lines[i];
}

} // namespace
} // namespace nj
