// The checker's press plan: zones by the needle's z with the limits where they belong, stretches
// of one zone with their edges found between the poses, presses a millisecond inside both edges
// and in the middle of every centre and off-centre stretch.
#include "tools/levels/NeedleSweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace nj {
namespace {

/// z of a needle at `degrees` from upright.
float zAt(double degrees) { return float(std::sin(degrees * std::numbers::pi / 360)); }

/// A needle turning from +100° at `speed` degrees a second, posed every `step` s for `seconds`.
std::vector<NeedleSample> sweep(double speed, double step, double seconds) {
    std::vector<NeedleSample> out;
    for (double t = step; t <= seconds + 1e-9; t += step) out.push_back({t, zAt(100 - speed * t)});
    return out;
}

TEST(NeedleSweepTest, ZonesTakeTheirLimits) {
    // clang-format off
    struct Case { float z; NeedleZone zone; };
    const Case cases[] = {
        //  z         zone
        {   0.0f,     NeedleZone::Centre    },
        {   0.25f,    NeedleZone::Centre    },   // the limit belongs to the centre
        {  -0.25f,    NeedleZone::Centre    },
        {   0.2501f,  NeedleZone::OffCentre },
        {  -0.6999f,  NeedleZone::OffCentre },
        {   0.7f,     NeedleZone::Outer     },   // the outer limit belongs to the outer zone
        {  -0.7f,     NeedleZone::Outer     },
        {   1.0f,     NeedleZone::Outer     },
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(needleZone(c.z), c.zone) << c.z;
}

TEST(NeedleSweepTest, EdgesAreFoundBetweenThePosesWhateverTheFrameStep) {
    // 100° a second from +100° to -100°: outer to 11.15°/100 s, centre from 0.7104 to 1.2896 s.
    const double limit = 2 * std::asin(0.25) * 180 / std::numbers::pi; // 28.955°
    for (double step : {1 / 30.0, 1 / 60.0, 1 / 120.0}) {
        SCOPED_TRACE(step);
        const auto stretches = needleStretches(sweep(100, step, 2.0));
        ASSERT_EQ(stretches.size(), 5u);
        EXPECT_EQ(stretches[2].zone, NeedleZone::Centre);
        EXPECT_NEAR(stretches[2].start, (100 - limit) / 100, 1e-6);
        EXPECT_NEAR(stretches[2].end, (100 + limit) / 100, 1e-6);
        EXPECT_NEAR(narrowestCentreMs(stretches), 2 * limit * 10, 1e-3);
        ASSERT_TRUE(firstCentre(stretches));
        EXPECT_NEAR(*firstCentre(stretches), (100 - limit) / 100, 1e-6);
    }
}

TEST(NeedleSweepTest, PressesFallAMillisecondInsideEachEdgeAndInTheMiddle) {
    using Z = NeedleZone;
    const std::vector<NeedleStretch> stretches{{Z::Outer, 0, 0.2},
                                               {Z::OffCentre, 0.2, 0.5},
                                               {Z::Centre, 0.5, 0.8},
                                               {Z::OffCentre, 0.8, 0.8015},
                                               {Z::Outer, 0.8015, 1}};
    // clang-format off
    struct Expect { Z zone; double time; bool playOut; };
    const Expect expected[] = {
        //  zone          time      played out
        {   Z::OffCentre, 0.201,    false },
        {   Z::OffCentre, 0.35,     false },
        {   Z::OffCentre, 0.499,    true  },   // the last of its stretch
        {   Z::Centre,    0.501,    false },
        {   Z::Centre,    0.65,     false },
        {   Z::Centre,    0.799,    false },
        {   Z::OffCentre, 0.80075,  true  },   // under 2 ms: its middle only
    };
    // clang-format on
    const auto presses = planPresses(stretches, false);
    ASSERT_EQ(presses.size(), std::size(expected));
    for (std::size_t i = 0; i < presses.size(); ++i) {
        EXPECT_EQ(presses[i].zone, expected[i].zone) << i;
        EXPECT_NEAR(presses[i].time, expected[i].time, 1e-9) << i;
        EXPECT_EQ(presses[i].playOut, expected[i].playOut) << i;
    }
}

TEST(NeedleSweepTest, CentreWindowIsTheNarrowestFullPass) {
    using Z = NeedleZone;
    // clang-format off
    struct Case { std::vector<NeedleStretch> stretches; double ms; };
    const Case cases[] = {
        // stretches (zone, start, end)                                                         ms
        { {{Z::OffCentre, 0, 0.1}, {Z::Centre, 0.1, 0.4}, {Z::OffCentre, 0.4, 0.5},
           {Z::Centre, 0.5, 0.7505}, {Z::OffCentre, 0.7505, 0.8}},                              250.5 }, // the narrower
        { {{Z::Centre, 0, 0.05}, {Z::OffCentre, 0.05, 0.15}, {Z::Centre, 0.15, 0.45}, {Z::Outer, 0.45, 0.5}},
                                                                                                300   }, // the pass the tap cut short is no window
        { {{Z::Centre, 0, 0.7}},                                                                0     }, // a needle that never leaves the centre
        { {},                                                                                   0     },
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_NEAR(narrowestCentreMs(c.stretches), c.ms, 1e-6) << c.ms;
}

TEST(NeedleSweepTest, CoarseSweepKeepsTheEndsOfTheCountdown) {
    // Four centre and four off-centre stretches of 0.1 s each, C O C O C O C O.
    std::vector<NeedleStretch> stretches;
    for (int i = 0; i < 8; ++i)
        stretches.push_back({i % 2 ? NeedleZone::OffCentre : NeedleZone::Centre, 0.1 * i, 0.1 * i + 0.1});
    std::vector<double> pressed;
    for (const PlannedPress& p : planPresses(stretches, true)) pressed.push_back(p.time);
    //                                     first C         first O  last C          last O
    const std::vector<double> expected{0.001, 0.099, 0.15, 0.601, 0.699, 0.75};
    ASSERT_EQ(pressed.size(), expected.size());
    for (std::size_t i = 0; i < pressed.size(); ++i) EXPECT_NEAR(pressed[i], expected[i], 1e-9) << i;
    EXPECT_EQ(planPresses(stretches, false).size(), 24u);
}

} // namespace
} // namespace nj
