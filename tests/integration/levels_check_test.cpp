// Every level of the build's game scenes with every truck, through the level checker in its
// coarse sweep: at both ends of the countdown a centred press wins and an off-centre press
// loses, no press times out, and every centre window lasts at least 150 ms. The runs share the
// machine's processors, as `needlejump levels check --coarse` does.
#include "tools/levels/LevelChecker.h"

#include <gtest/gtest.h>

#include <iostream>

namespace nj {
namespace {

TEST(LevelsCheckTest, EveryLevelAndTruckOfTheBuildPasses) {
    LevelCheckOptions options;
    options.coarse = true;
    const LevelCheckReport report = checkLevels(options);
    ASSERT_EQ(report.error, "");
    for (const PairCheck& p : report.pairs) EXPECT_TRUE(p.pass()) << p.line();
    EXPECT_GE(report.pairs.size(), 50u); // "Casel": 10 levels, 5 trucks
    std::cout << report.summary() << '\n';
}

} // namespace
} // namespace nj
