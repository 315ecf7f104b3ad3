// The timing calibration's maths: taps given to beats (late first), strays left out, the median
// lateness.
#include "game/menus/BeatTaps.h"

#include <gtest/gtest.h>

#include <vector>

namespace nj {
namespace {

constexpr double beat = 0.6; ///< s between beats

/// Plays beats at 1.0, 1.6, 2.2, ... and taps at `taps` (s), in time order, then the beat after
/// the last tap; the number matched.
int play(BeatTaps& set, const std::vector<double>& taps) {
    int k = 0;
    for (double tap : taps) {
        while (1.0 + k * beat <= tap) set.beat(1.0 + beat * k++);
        set.tap(tap, 1.0 + beat * k);
    }
    set.beat(1.0 + beat * k);
    return set.matched();
}

std::vector<double> onBeats(int count, double lateness, int from = 0) {
    std::vector<double> taps;
    for (int i = from; i < from + count; ++i) taps.push_back(1.0 + beat * i + lateness);
    return taps;
}

TEST(BeatTaps, MedianLatenessOfTheTapsThatMatchABeat) {
    // clang-format off
    struct SetCase { std::vector<double> taps; int matched; int medianMs; int spreadMs; };
    const SetCase cases[] = {
        //  taps                                              matched  median  spread
        {   onBeats(8, 0.060),                                8,       60,     0    },   // steady, 60 ms late
        {   onBeats(8, 0.300),                                8,       300,    0    },   // far late is still late: no cliff at half a beat
        {   onBeats(8, 0.440),                                8,       440,    0    },   // as late as a tap is taken late
        {   onBeats(8, -0.040),                               8,       -40,    0    },   // early taps: the coming beat's
        {   onBeats(8, 0.460),                                8,       -140,   0    },   // later than 0.45 s: early for the next
        {   {1.01, 1.65, 2.3, 2.8, 3.45, 4.0, 4.65, 5.2},     8,       30,     100  },   // even count: between the middle two
        {   {0.3, 1.05, 1.62},                                2,       35,     30   },   // a lead-in tap long before the first beat: left out
        {   {1.05, 1.08, 1.10},                               1,       50,     0    },   // one tap a beat
        {   {1.5, 1.52, 1.62},                                1,       -100,   0    },   // two early taps and a late one on one beat: once
        {   {1.5, 1.6},                                       1,       -100,   0    },   // an early tap, then one on the beat itself: once
        {   onBeats(12, 0.1),                                 8,       100,    0    },   // the set ends at 8
    };
    // clang-format on
    for (const SetCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.taps.size() << " taps from " << c.taps.front());
        BeatTaps set(beat, 8);
        EXPECT_EQ(play(set, c.taps), c.matched);
        EXPECT_EQ(set.complete(), c.matched == 8);
        EXPECT_EQ(set.medianMs(), c.medianMs);
        EXPECT_EQ(set.spreadMs(), c.spreadMs);
    }
}

TEST(BeatTaps, ATapInTheFrameItsBeatPlaysIsJudgedAgainstThatBeat) {
    BeatTaps set(beat, 8);
    set.beat(1.0);
    EXPECT_EQ(set.tap(0.995, 1.6), BeatTaps::Verdict::Taken) << "a touch 5 ms before the beat, handled in its frame";
    EXPECT_EQ(set.tap(1.0 + 1 / 60.0, 1.6), BeatTaps::Verdict::SameBeat) << "and one a frame later";
    EXPECT_EQ(set.matched(), 1);
    EXPECT_EQ(set.medianMs(), -5);
}

TEST(BeatTaps, OneStrayTapDoesNotPullTheMedian) {
    BeatTaps set(beat, 8);
    std::vector<double> taps = onBeats(7, 0.05);
    taps.push_back(1.0 + beat * 7 + 0.29);
    EXPECT_EQ(play(set, taps), 8);
    EXPECT_EQ(set.medianMs(), 50);
    EXPECT_EQ(set.spreadMs(), 240);
}

} // namespace
} // namespace nj
