// The launch rating: the zone of a press from the needle's angle, and the angle from the
// needle's world rotation about z.
#include "game/play/LaunchRating.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace nj {
namespace {

TEST(LaunchRating, AngleDecidesTheZone) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    // clang-format off
    struct ZoneCase { float degrees; LaunchZone expected; };
    const ZoneCase cases[] = {
        //  needle angle   zone
        {   0.0f,          LaunchZone::Centre },   // upright
        {   28.96f,        LaunchZone::Centre },   // the limit belongs to the centre
        {  -28.96f,        LaunchZone::Centre },   // either side alike
        {   28.97f,        LaunchZone::Weak   },   // just past it
        {  -60.0f,         LaunchZone::Weak   },
        {   88.84f,        LaunchZone::Weak   },
        {   88.85f,        LaunchZone::Outer  },   // the outer limit is not counted
        {  -88.85f,        LaunchZone::Outer  },
        {   179.0f,        LaunchZone::Outer  },
        {   nan,           LaunchZone::Outer  },   // a broken needle launches nothing
    };
    // clang-format on
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(c.degrees);
        EXPECT_EQ(rateLaunch(c.degrees), c.expected);
    }
}

TEST(LaunchRating, NeedleAngleIsTheSignedTurnAboutZ) {
    // clang-format off
    struct AngleCase { float degrees; };
    const AngleCase cases[] = {
        //  turn about z
        {   0.0f    },
        {   28.96f  },   // the centre's edge
        {  -45.0f   },   // the other side reads negative
        {   100.0f  },   // a full swing's end
        {  -179.0f  },
    };
    // clang-format on
    for (const AngleCase& c : cases) {
        SCOPED_TRACE(c.degrees);
        const Quat turn = glm::angleAxis(glm::radians(c.degrees), Vec3(0, 0, 1));
        EXPECT_NEAR(needleAngleDegrees(turn), c.degrees, 1e-3f);
    }
    // A rotation read with z past 1 by rounding still gives an angle, not a NaN.
    EXPECT_FLOAT_EQ(needleAngleDegrees(Quat(0, 0, 0, 1.0000001f)), 180.0f);
}

} // namespace
} // namespace nj
