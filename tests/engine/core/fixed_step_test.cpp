// The fixed step under the frame rates phones run: after any number of frames of 1/fps s the
// physics has taken exactly as many 0.02 s steps as fit into that time, so a level plays the same
// physics whatever the frame rate.
#include "engine/core/Time.h"

#include <gtest/gtest.h>

namespace nj {
namespace {

TEST(FixedStepTest, StepsMatchElapsedTimeExactlyAtPhoneFrameRates) {
    constexpr long tenMinutes = 600;
    for (int fps : {30, 60, 90, 120, 144}) {
        Time::reset();
        long steps = 0;
        for (long frame = 1; frame <= tenMinutes * fps; ++frame) {
            Time::beginFrame(1.0f / float(fps));
            steps += Time::takeFixedSteps();
            // Steps due by the end of this frame: floor(frame / fps / 0.02), in whole numbers.
            const long due = frame * 50 / fps;
            ASSERT_EQ(steps, due) << fps << " fps, frame " << frame;
        }
    }
    Time::reset();
}

} // namespace
} // namespace nj
