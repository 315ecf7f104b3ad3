// Where the needle pointed a moment ago: the samples of the swing, between them, and beyond them.
#include "game/play/NeedleHistory.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nj {
namespace {

TEST(NeedleHistory, AngleBetweenSamplesIsLinearAndHeldBeyondThem) {
    NeedleHistory h;
    EXPECT_TRUE(std::isnan(h.angleAt(1.0))) << "nothing recorded";
    EXPECT_EQ(h.turnRateAt(1.0), 0);
    h.record(1.0, 100);
    h.record(1.1, 80);
    h.record(1.2, 60);
    h.record(1.2, 58); // the same frame read again: the later reading holds
    // clang-format off
    struct AtCase { double time; float angle; float turnRate; };
    const AtCase cases[] = {
        //  time    angle   deg/s
        {   1.0,    100,    -200 },   // on a sample
        {   1.05,   90,     -200 },   // half way
        {   1.15,   69,     -220 },   // in the re-read stretch
        {   0.5,    100,    -200 },   // before the first: the first (the needle at rest)
        {   1.5,    58,     -220 },   // past the last: the last, turning as it was
    };
    // clang-format on
    for (const AtCase& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_NEAR(h.angleAt(c.time), c.angle, 1e-3f);
        EXPECT_NEAR(h.turnRateAt(c.time), c.turnRate, 1e-2f);
    }
}

TEST(NeedleHistory, KeepsHalfASecondAndTheSampleAtItsEdge) {
    NeedleHistory h;
    for (int frame = 0; frame <= 600; ++frame) h.record(frame / 60.0, static_cast<float>(frame)); // 10 s at 60 fps
    EXPECT_NEAR(h.angleAt(10.0 - 0.25), 585, 1e-3f) << "the longest input offset looks back a quarter second";
    EXPECT_NEAR(h.angleAt(10.0 - NeedleHistory::keptSeconds), 570, 1e-3f);
    EXPECT_GE(h.angleAt(0.0), 569) << "older samples are gone";
    h.clear();
    EXPECT_TRUE(h.empty());
}

} // namespace
} // namespace nj
