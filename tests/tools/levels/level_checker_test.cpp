// The level checker against a fixture level whose rules the test sets: it presses through the
// tap-to-play and gas controls, finds the needle's stretches from a run without a press, and
// gives the same verdicts at 30, 60 and 120 frames a second, in one process or in workers.
#include "tests/tools/levels/FixtureLevel.h"
#include "tools/levels/LevelChecker.h"
#include "tools/levels/LevelRunner.h"
#include "tools/levels/LevelsCommand.h"

#include <gtest/gtest.h>

#include <sstream>

namespace nj {
namespace {

// Level 0 is fair (centre ≈ 290 ms a pass), level 1's needle is too fast (≈ 116 ms), level 2
// lets an off-centre press win. Two trucks each.
const char* const threeLevels = R"("levels": [200, 500, 200], "PlayerCar": [0, 0], "offCentreWins": [2])";

TEST(LevelCheckerTest, FairLevelsPassAndEachBrokenOneSaysWhy) {
    test::FixtureContent content(threeLevels);
    const LevelCheckReport report = checkLevels({{"Fixture"}, 60, 1, false}, test::fixtureBindings());
    ASSERT_EQ(report.error, "");
    ASSERT_EQ(report.pairs.size(), 6u);
    for (const PairCheck& p : report.pairs) {
        SCOPED_TRACE(p.line());
        switch (p.level) {
        case 0:
            EXPECT_TRUE(p.pass());
            EXPECT_GE(p.centreWindowMs, 283); // 57.9° at 200 °/s: 17 or 18 frames
            EXPECT_LE(p.centreWindowMs, 300);
            EXPECT_GT(p.won, 0);
            EXPECT_GT(p.lost, p.won); // off-centre stretches come twice as often, and the no-press run
            break;
        case 1: EXPECT_NE(p.failure.find("centre window 1"), std::string::npos); break;
        case 2: EXPECT_NE(p.failure.find("off-centre press"), std::string::npos); break;
        }
    }
    EXPECT_EQ(report.passed(), 2);
    EXPECT_EQ(report.summary().rfind("levels: 2 of 6 pass; smallest centre window 1", 0), 0u) << report.summary();
    EXPECT_FALSE(report.allPass());
}

TEST(LevelCheckerTest, EveryWeakLaunchMustEndBeforeTheFinish) {
    // clang-format off
    struct Case { const char* fields; int passing; const char* weak; };
    const Case cases[] = {
        // levels                                                       pass  weak launches line starts
        { R"("levels": [200, 200], "PlayerCar": [0])",                   2,   "weak launches: all 12 end before the finish; nearest 12.5 m short" },
        { R"("levels": [200, 200], "PlayerCar": [0], "weakEndsPast": [1])",
                                                                         1,   "weak launches: 6 of 12 end past the finish; farthest 6.0 m past" },
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        test::FixtureContent content(c.fields);
        const LevelCheckReport report = checkLevels({{"Fixture"}, 60, 2, false}, test::fixtureBindings());
        ASSERT_EQ(report.error, "");
        EXPECT_EQ(report.passed(), c.passing);
        EXPECT_EQ(report.weakSummary(), c.weak);
        for (const PairCheck& p : report.pairs) {
            // the last of the three presses in each off-centre stretch; the run without a press aside
            EXPECT_EQ(p.weakLaunches, (p.lost - 1) / 3) << p.line();
            if (p.level == 1 && c.passing == 1) {
                EXPECT_NE(p.failure.find("ended 6.0 m past the finish"), std::string::npos) << p.line();
            }
        }
    }
}

TEST(LevelCheckerTest, VerdictsHoldAtEveryFrameRateAndInWorkerProcesses) {
    test::FixtureContent content(threeLevels);
    // clang-format off
    struct Case { int fps; int jobs; bool coarse; };
    const Case cases[] = {
        // fps  jobs  coarse
        {  30,  1,    false },
        { 120,  3,    false },   // workers share the pairs
        {  60,  2,    true  },   // the ends of the countdown only
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fps);
        const LevelCheckReport report = checkLevels({{"Fixture"}, c.fps, c.jobs, c.coarse}, test::fixtureBindings());
        ASSERT_EQ(report.error, "");
        ASSERT_EQ(report.pairs.size(), 6u);
        for (const PairCheck& p : report.pairs) EXPECT_EQ(p.pass(), p.level == 0) << p.line();
    }
}

TEST(LevelCheckerTest, PressesSplitFromOneRunMatchWholeRunsPressForPress) {
    test::FixtureContent content(threeLevels);
    const LevelCheckReport split = checkLevels({{"Fixture"}, 60, 1, false}, test::fixtureBindings());
    const LevelCheckReport whole = checkLevels({{"Fixture"}, 60, 1, false, true}, test::fixtureBindings());
    ASSERT_EQ(split.pairs.size(), whole.pairs.size());
    for (std::size_t i = 0; i < split.pairs.size(); ++i) EXPECT_EQ(split.pairs[i].line(), whole.pairs[i].line());

    LevelRunner runner(60, test::fixtureBindings());
    const std::vector<int> presses{40, 5, 40, 300, 1}; // unsorted, repeated, and one after the time-out
    const auto results = runner.runPresses({"Fixture", 1, 0}, presses);
    ASSERT_EQ(results.size(), presses.size());
    for (std::size_t i = 0; i < presses.size(); ++i) {
        const LevelRunResult alone = runner.run({"Fixture", 1, 0, presses[i]});
        EXPECT_EQ(results[i].error, alone.error) << presses[i];
        ASSERT_EQ(results[i].outcome.has_value(), alone.outcome.has_value()) << presses[i];
        if (alone.outcome) {
            EXPECT_EQ(results[i].outcome->describe(), alone.outcome->describe()) << presses[i];
        }
    }
}

TEST(LevelCheckerTest, RunPressesTheGasWhereTheRecordedNeedleStood) {
    test::FixtureContent content(threeLevels);
    LevelRunner runner(60, test::fixtureBindings());
    const LevelRunResult recording = runner.run({"Fixture", 0, 1, std::nullopt, true});
    ASSERT_EQ(recording.error, "");
    EXPECT_EQ(recording.levels, 3);
    EXPECT_EQ(recording.trucks, 2);
    ASSERT_TRUE(recording.outcome);
    EXPECT_EQ(recording.outcome->describe(), "Fixture level 0 truck 1 lost (time out)");
    EXPECT_EQ(recording.needle.size(), 3u * 60); // the tap's frame to the one before the time-out, 3 s later

    // clang-format off
    struct Case { float fromZ, toZ; const char* result; };
    const Case cases[] = {
        //  |z| from  to     outcome
        {   0.0f,     0.2f,  "won"               },   // well inside the centre
        {   0.3f,     0.65f, "lost (off-centre)" },
    };
    // clang-format on
    for (const Case& c : cases) {
        int k = 0;
        while (k < int(recording.needle.size()) && !(std::abs(recording.needle[std::size_t(k)]) >= c.fromZ &&
                                                     std::abs(recording.needle[std::size_t(k)]) <= c.toZ && k > 10))
            ++k;
        ASSERT_LT(k, int(recording.needle.size()));
        const LevelRunResult run = runner.run({"Fixture", 0, 1, k + 1, false});
        ASSERT_TRUE(run.outcome) << run.error;
        EXPECT_EQ(run.outcome->result, c.result) << "press meeting z " << recording.needle[std::size_t(k)];
    }
}

TEST(LevelCheckerTest, MissingSceneOrLevelPlayIsAnErrorNotAPass) {
    test::FixtureContent content(threeLevels);
    // clang-format off
    struct Case { const char* scene; const char* error; };
    const Case cases[] = {
        // scene       the report's error starts with
        { "Nowhere",   "Nowhere: the scene could not be opened" },
        { "Empty",     "Empty: no tap to play within 30 s"      },
        { "Splash",    "Splash: not a game scene"               },   // it would go on to play Fixture's levels
    };
    // clang-format on
    for (const Case& c : cases) {
        const LevelCheckReport report = checkLevels({{c.scene}, 60, 1, false}, test::fixtureBindings());
        EXPECT_EQ(report.error.rfind(c.error, 0), 0u) << report.error;
        EXPECT_FALSE(report.allPass());
    }
}

TEST(LevelsCommandTest, UsageErrorsExitTwoWithALine) {
    // clang-format off
    struct Case { std::vector<std::string> words; const char* says; };
    const Case cases[] = {
        // words                             error line contains
        { {},                                "usage: needlejump levels check" },
        { {"verify"},                        "usage: needlejump levels check" },
        { {"check", "--fps", "0"},           "--fps needs a number from 1 to 1000" },
        { {"check", "--fps"},                "--fps needs a number" },
        { {"check", "--jobs", "x"},          "--jobs needs a number" },
        { {"check", "--fast"},               "unknown option --fast" },
    };
    // clang-format on
    for (const Case& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(runLevelsCommand(c.words, out, err), 2);
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "");
    }
}

} // namespace
} // namespace nj
