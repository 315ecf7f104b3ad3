// An input's moment on the game clock: a real time within the last frame's span maps onto game
// time at the pace that frame ran (a slowed or paused game included); outside the span it is
// held to its ends.
#include "engine/core/Time.h"

#include <gtest/gtest.h>

namespace nj {
namespace {

TEST(TimeTest, AnEventsRealMomentMapsOntoGameTimeAtTheLastFramesPace) {
    Time::reset();
    Time::beginFrame(0.1f); // starts at 0
    Time::beginFrame(0.1f); // at 0.1, at full speed
    Time::setTimeScale(0.5f);
    Time::beginFrame(0.1f); // at 0.2: this frame covers 0.05 s of game time
    Time::beginFrame(0.1f); // real 0.3, game 0.25
    // clang-format off
    const struct { double real; double game; } cases[] = {
        //  real      game
        {   0.25,     0.225 },   // halfway through the slowed frame
        {   0.3,      0.25  },   // this frame's start
        {   0.1,      0.2   },   // before the last span: its start
        {   0.4,      0.25  },   // not yet: taken at this frame's start
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_NEAR(Time::gameTimeAt(c.real), c.game, 1e-6) << c.real;
    Time::reset();
}

} // namespace
} // namespace nj
