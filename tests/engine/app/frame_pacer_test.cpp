// The frame cap's timeline on a clock of our own: frames fall due a period apart however late
// each sleep wakes, and a frame that starts a period or more late starts the timeline again.
#include "engine/app/FramePacer.h"

#include <gtest/gtest.h>

namespace nj {
namespace {

using Clock = FramePacer::Clock;
using Us = std::chrono::microseconds;

Clock::time_point at(double ms) { return Clock::time_point(Us(static_cast<long long>(ms * 1000))); }
double msOf(Clock::time_point t) { return std::chrono::duration<double, std::milli>(t.time_since_epoch()).count(); }

TEST(FramePacerTest, FramesFallDueAPeriodApartOnOneTimeline) {
    const Clock::duration period = Us(10000); // 100 frames a second
    struct Frame {
        double comesMs;  // when the loop comes round for a frame
        bool early;      // it sleeps until due() first
        double startsMs; // when the frame starts (a sleep may wake late)
        double dueMs;    // the next frame's due time once it has started
    };
    // clang-format off
    const Frame frames[] = {
        //  comes   early   starts  next due
        {   0,      false,  0,      10 },   // the first frame is never held back
        {   4,      true,   10.3,   20 },   // the sleep woke 0.3 ms late: the timeline keeps its step
        {   20.9,   false,  20.9,   30 },
        {   25,     true,   30,     40 },
        {   55,     false,  55,     65 },   // a period or more late: the timeline starts again from it
        {   74.9,   false,  74.9,   75 },   // 9.9 ms late is less than a period: it catches up
        {   75,     false,  75,     85 },
    };
    // clang-format on
    FramePacer pacer;
    for (const Frame& f : frames) {
        SCOPED_TRACE(testing::Message() << "frame coming at " << f.comesMs << " ms");
        EXPECT_EQ(pacer.early(at(f.comesMs)), f.early);
        if (f.early) {
            EXPECT_LE(msOf(pacer.due()), f.startsMs);
        }
        pacer.frameStarts(at(f.startsMs), period);
        EXPECT_NEAR(msOf(pacer.due()), f.dueMs, 1e-6);
    }
}

TEST(FramePacerTest, SleepsThatWakeLateKeepTheRate) {
    // Each sleep wakes 0.1 ms after the frame fell due: sixty frames still take one second.
    const Clock::duration period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    FramePacer pacer;
    Clock::time_point now = at(0);
    pacer.frameStarts(now, period);
    for (int frame = 1; frame <= 60; ++frame) {
        ASSERT_TRUE(pacer.early(now));
        now = pacer.due() + Us(100);
        ASSERT_FALSE(pacer.early(now));
        pacer.frameStarts(now, period);
    }
    EXPECT_NEAR(msOf(now), 1000.1, 0.01) << "the sixtieth frame after the first starts a second on";
}

} // namespace
} // namespace nj
