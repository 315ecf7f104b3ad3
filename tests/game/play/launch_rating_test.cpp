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
        {   28.955f,       LaunchZone::Centre },   // the limit belongs to the centre
        {  -28.955f,       LaunchZone::Centre },   // either side alike
        {   28.96f,        LaunchZone::Weak   },   // z 0.25004: past z's limit of 0.25
        {  -60.0f,         LaunchZone::Weak   },
        {   88.85f,        LaunchZone::Weak   },   // z 0.69997: short of 0.7
        {   88.855f,       LaunchZone::Outer  },   // the outer limit is not counted
        {  -88.855f,       LaunchZone::Outer  },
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

TEST(LaunchRating, PressLabelSaysTheZoneAndHowFarFromUprightThePressCame) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    // clang-format off
    struct LabelCase { float degrees; float turnRate; const char* label; };
    const LabelCase cases[] = {
        //  needle angle  deg/s    label
        {   10.0f,        -200,    "GO -50 ms"            },   // turning towards upright: early
        {  -10.0f,        -200,    "GO +50 ms"            },   // past it: late
        {   10.0f,         200,    "GO +50 ms"            },   // the swing back, the other way round
        {   0.0f,         -200,    "GO +0 ms"             },
        {   0.001f,       -200,    "GO +0 ms"             },   // rounds to 0, not "-0"
        {   50.0f,        -250,    "WEAK: EARLY -200 ms"  },
        {  -60.0f,        -200,    "WEAK: LATE +300 ms"   },
        {   95.0f,        -200,    "TOO EARLY"            },   // not counted: no figure
        {   95.0f,         200,    "TOO LATE"             },
        {   100.0f,        0,      ""                     },   // the needle at rest says nothing
        {   nan,          -200,    ""                     },
    };
    // clang-format on
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " deg at " << c.turnRate << " deg/s");
        EXPECT_EQ(pressLabel(rateLaunch(c.degrees), msFromUpright(c.degrees, c.turnRate)), c.label);
    }
}

} // namespace
} // namespace nj
