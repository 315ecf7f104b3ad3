// The --stats lines: each phase's percentiles from the laps of the frames, the whole frame with
// present but without the autoplay, loads from request to the end of the first frame less the
// drawing between, the draw counts only when something was drawn, the frames a display showed
// and their 3D scale. Time comes from a fake clock.
#include "engine/core/FrameStatistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace nj {
namespace {

using Phase = FrameStatistics::Phase;
constexpr FrameStatistics::Nanoseconds us = 1000; ///< a microsecond

FrameStatistics::Nanoseconds fakeNow = 0;
FrameStatistics::Nanoseconds readFakeClock() { return fakeNow; }

/// One part of a frame: `phase` took `micros`.
struct Part {
    Phase phase;
    long micros;
};

class FrameStatisticsTest : public ::testing::Test {
protected:
    FrameStatisticsTest() { fakeNow = 0; }

    void frame(const std::vector<Part>& parts) {
        stats.beginFrame();
        for (const Part& p : parts) {
            fakeNow += p.micros * us;
            stats.lap(p.phase);
        }
        stats.endFrame();
    }

    std::vector<std::string> lines() const { return stats.lines(50ll << 20); }

    FrameStatistics stats{readFakeClock};
};

TEST_F(FrameStatisticsTest, EachPhaseTellsItsMedianNinetyNinthPercentileAndWorst) {
    // 99 frames alike and one slow one: the median and p99 are the common frame, the max the
    // slow one. A percentile is told at the top of its bucket: 500 µs as 0.502 ms (at most 0.8 % over).
    for (int i = 0; i < 99; ++i)
        frame({{Phase::Other, 100},
               {Phase::Logic, 250},
               {Phase::Physics, 500},
               {Phase::Logic, 250},
               {Phase::Render, 2000},
               {Phase::Present, 1000},
               {Phase::Driver, 3000}});
    frame({{Phase::Logic, 4000}, {Phase::Physics, 1500}, {Phase::Render, 9000}, {Phase::Load, 20000}});
    const std::vector<std::string> expected = {
        "stats: logic p50 0.502 ms p99 0.502 ms max 4.000 ms", // both logic laps of a frame
        "stats: physics p50 0.502 ms p99 0.502 ms max 1.500 ms",
        "stats: render p50 2.007 ms p99 2.007 ms max 9.000 ms",
        "stats: frame p50 4.112 ms p99 4.112 ms max 34.500 ms", // 4.1 ms: present and loop in, autoplay out
        "stats: peak rss 50.0 MB",
    };
    EXPECT_EQ(lines(), expected);
}

TEST_F(FrameStatisticsTest, PercentilesOfSpreadFramesAreNeverBelowTheTruth) {
    // Logic of 10, 20, ..., 1000 µs: p50 is 500 µs and p99 990 µs, each told at its bucket's top.
    for (long i = 1; i <= 100; ++i) frame({{Phase::Logic, i * 10}});
    EXPECT_EQ(lines().front(), "stats: logic p50 0.502 ms p99 0.991 ms max 1.000 ms");
}

TEST_F(FrameStatisticsTest, ALoadRunsFromItsRequestToTheEndOfTheFirstFrameLessTheDrawing) {
    struct Case {
        const char* what;
        std::vector<std::string> requests; ///< in the first frame, after its first logic lap
        const char* started;               ///< the scene whose first frame is the second frame
        const char* expected;              ///< the load line, or "" for none
    };
    // clang-format off
    const Case cases[] = {
        // what                          requests              started    load line
        {"one load",                     {"Casel"},            "Casel",   "stats: load \"Casel\" 14.5 ms"},
        {"the last request wins",        {"Forest", "Casel"},  "Casel",   "stats: load \"Casel\" 14.5 ms"},
        {"a scene nobody asked to load", {},                   "Casel",   ""},
        {"a load that failed",           {"Forest"},           "Casel",   ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        FrameStatistics s{readFakeClock};
        fakeNow = 0;
        const auto run = [&s](Phase phase, long micros) {
            fakeNow += micros * us;
            s.lap(phase);
        };
        // The old scene's last frame: the request comes 2 ms into its logic.
        s.beginFrame();
        fakeNow += 2000 * us;
        for (const std::string& scene : c.requests) s.loadRequested(scene);
        run(Phase::Logic, 1000);
        run(Phase::Render, 5000);  // not the load's
        run(Phase::Present, 3000); // not the load's
        run(Phase::Load, 10000);   // the switch
        s.endFrame();
        // The new scene's first frame.
        s.beginFrame();
        run(Phase::Other, 500);
        run(Phase::Driver, 700); // not the load's
        s.sceneStarted(c.started);
        run(Phase::Logic, 2000);
        run(Phase::Physics, 1000);
        run(Phase::Render, 6000);
        run(Phase::Present, 2000);
        s.endFrame();
        // 1 + 10 + 0.5 + 2 + 1 ms: the rest of the request's frame and the first frame, undrawn.
        std::vector<std::string> loads;
        for (const std::string& line : s.lines(0))
            if (line.starts_with("stats: load")) loads.push_back(line);
        EXPECT_EQ(loads, *c.expected ? std::vector<std::string>{c.expected} : std::vector<std::string>{}) << c.what;
    }
}

TEST_F(FrameStatisticsTest, DrawCountsAreToldOnlyForDrawnFrames) {
    frame({{Phase::Logic, 100}});
    const auto hasDraws = [this] {
        for (const std::string& line : lines())
            if (line.starts_with("stats: draws")) return line;
        return std::string();
    };
    EXPECT_EQ(hasDraws(), "") << "headless: nothing drawn";
    for (int i = 1; i <= 100; ++i) stats.drew(i, 1000 * i);
    EXPECT_EQ(hasDraws(), "stats: draws p99 99 triangles p99 99327"); // 99,000 at its bucket's top
}

TEST_F(FrameStatisticsTest, PresentedFramesCountFromTheFirstShownAndTellTheirScale) {
    const auto presentedLines = [this] {
        std::vector<std::string> found;
        for (const std::string& line : lines())
            if (line.starts_with("stats: presented") || line.starts_with("stats: scale")) found.push_back(line);
        return found;
    };
    EXPECT_TRUE(presentedLines().empty()) << "nothing shown: no presented or scale line";
    // 121 frames shown 1/60 s apart: 120 after the first, in 2 s. Forty at 0.5, the rest at 1.
    for (int i = 0; i <= 120; ++i) {
        stats.presented(i < 40 ? 0.5f : 1.0f);
        fakeNow += 16667 * us;
    }
    const std::vector<std::string> expected = {"stats: presented 120 frames in 2.00 s (60.0 fps)",
                                               "stats: scale p50 1.000 min 0.500"};
    EXPECT_EQ(presentedLines(), expected);
}

TEST_F(FrameStatisticsTest, ScalesOfTheLadderAreToldExactly) {
    // clang-format off
    struct Case { float scale; const char* line; };
    const Case cases[] = {
        // scale    line
        { 0.875f,   "stats: scale p50 0.875 min 0.875" },
        { 0.625f,   "stats: scale p50 0.625 min 0.625" },
        { 1.5f,     "stats: scale p50 1.000 min 1.000" },  // out of range: held to 0..1
    };
    // clang-format on
    for (const Case& c : cases) {
        FrameStatistics s{readFakeClock};
        s.presented(c.scale);
        const std::vector<std::string> all = s.lines(0);
        EXPECT_NE(std::find(all.begin(), all.end(), c.line), all.end()) << c.scale;
    }
}

TEST_F(FrameStatisticsTest, LinesComeInTheirOrderWithPeakMemoryInMegabytes) {
    stats.loadRequested("Splash");
    frame({{Phase::Logic, 100}});
    stats.loadRequested("Casel");
    stats.beginFrame();
    stats.sceneStarted("Casel");
    stats.endFrame();
    stats.drew(10, 100);
    stats.presented(1);
    const std::vector<std::string> all = stats.lines(1536ll << 10); // 1.5 MB
    ASSERT_EQ(all.size(), 9u);
    EXPECT_TRUE(all[0].starts_with("stats: logic "));
    EXPECT_TRUE(all[3].starts_with("stats: frame "));
    EXPECT_EQ(all[4], "stats: load \"Casel\" 0.0 ms");
    EXPECT_EQ(all[5], "stats: draws p99 10 triangles p99 100");
    EXPECT_TRUE(all[6].starts_with("stats: presented 0 frames"));
    EXPECT_EQ(all[7], "stats: scale p50 1.000 min 1.000");
    EXPECT_EQ(all[8], "stats: peak rss 1.5 MB");
}

} // namespace
} // namespace nj
