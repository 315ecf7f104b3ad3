// The checker's press plan: zones by the needle's z with the limits where they belong, stretches
// of one zone, presses at both edges and the middle of every centre and off-centre stretch.
#include "tools/levels/NeedleSweep.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nj {
namespace {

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

TEST(NeedleSweepTest, StretchesAndPressesCoverEveryEdge) {
    //                               0     1     2     3     4     5     6    7     8     9
    const std::vector<float> needle{0.0f, 0.1f, 0.2f, 0.3f, 0.5f, 0.8f, NAN, 0.4f, 0.2f, -0.1f};
    // clang-format off
    struct Expect { NeedleZone zone; int first, last; };
    const Expect expected[] = {
        //  zone                   first  last
        {   NeedleZone::Centre,    0,     2 },
        {   NeedleZone::OffCentre, 3,     4 },
        {   NeedleZone::Outer,     5,     6 },   // no needle reads as outer: no press there
        {   NeedleZone::OffCentre, 7,     7 },   // one frame: one press
        {   NeedleZone::Centre,    8,     9 },   // the sign does not matter
    };
    // clang-format on
    const auto stretches = needleStretches(needle);
    ASSERT_EQ(stretches.size(), std::size(expected));
    for (std::size_t i = 0; i < stretches.size(); ++i) {
        EXPECT_EQ(stretches[i].zone, expected[i].zone) << i;
        EXPECT_EQ(stretches[i].first, expected[i].first) << i;
        EXPECT_EQ(stretches[i].last, expected[i].last) << i;
    }

    auto indices = [](const std::vector<PlannedPress>& presses) {
        std::vector<int> out;
        for (const PlannedPress& p : presses) out.push_back(p.index);
        return out;
    };
    EXPECT_EQ(indices(planPresses(stretches, false)), (std::vector<int>{0, 1, 2, 3, 4, 7, 8, 9}));
    EXPECT_EQ(indices(planPresses(stretches, true)), (std::vector<int>{0, 2, 3, 7, 8, 9}));
    std::vector<int> playedOut;
    for (const PlannedPress& p : planPresses(stretches, false))
        if (p.playOut) playedOut.push_back(p.index);
    EXPECT_EQ(playedOut, (std::vector<int>{4, 7})) << "the last press of each off-centre stretch";
}

TEST(NeedleSweepTest, CentreWindowIsTheNarrowestFullPass) {
    using Z = NeedleZone;
    // clang-format off
    struct Case { std::vector<NeedleStretch> stretches; int fps; double ms; };
    const Case cases[] = {
        // stretches (zone, first, last)                                                   fps  ms
        { {{Z::OffCentre, 0, 5}, {Z::Centre, 6, 23}, {Z::OffCentre, 24, 30},
           {Z::Centre, 31, 45}, {Z::OffCentre, 46, 50}},                                   60,  250 }, // 15 frames, not 18
        { {{Z::Centre, 0, 2}, {Z::OffCentre, 3, 9}, {Z::Centre, 10, 27}, {Z::Outer, 28, 30}}, 60, 300 }, // the pass the tap cut short is no window
        { {{Z::OffCentre, 0, 9}, {Z::Centre, 10, 27}, {Z::OffCentre, 28, 40}, {Z::Centre, 41, 43}},
                                                                                           30,  600 }, // nor the one the time-out cut short
        { {{Z::Centre, 0, 40}},                                                            60,  0   }, // a needle that never leaves the centre
        { {},                                                                              60,  0   },
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(narrowestCentreMs(c.stretches, c.fps), c.ms) << c.ms;
}

TEST(NeedleSweepTest, CoarseSweepKeepsTheEndsOfTheCountdown) {
    // Four centre and four off-centre stretches of three frames each, C O C O C O C O.
    std::vector<NeedleStretch> stretches;
    for (int i = 0; i < 8; ++i)
        stretches.push_back({i % 2 ? NeedleZone::OffCentre : NeedleZone::Centre, 3 * i, 3 * i + 2});
    std::vector<int> pressed;
    for (const PlannedPress& p : planPresses(stretches, true)) pressed.push_back(p.index);
    //                                   first C   first O   last C     last O
    EXPECT_EQ(pressed, (std::vector<int>{0, 2, 4, 18, 20, 22}));
    EXPECT_EQ(planPresses(stretches, false).size(), 24u);
}

} // namespace
} // namespace nj
