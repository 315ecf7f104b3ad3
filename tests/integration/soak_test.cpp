// The soak in short: the game plays 100 levels by itself from Casel on (`--autoplay centre
// --levels 100 --soak`): Casel's ten lead on to Forest's, Forest's to the canyon's, and the last
// theme's replay. Every reload between levels into a scene leaves the same objects, components,
// routines and audio channels alive, the balance is exactly what the wins and the daily rewards paid, and the
// program ends with status 0, which in the sanitizer build also says the leak checker found
// nothing at exit. The clock starts a little before midnight, so that a second day's reward is
// usually claimed during the run; the check holds either way.
#include "tests/support/GameRun.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace nj {
namespace {

TEST(Soak, HundredLevelsLeaveTheSameBehindAfterEveryReloadAndPayExactly) {
    test::TempDir data;
    const test::GameRun r = test::runGame("--headless --autoplay centre --levels 100 --soak --clock "
                                          "12-31-2026/23:59:40 --data-dir " +
                                          data.path().string());
    // The report, or without one the end of the run (a sanitizer's findings come last).
    const std::size_t report = r.output.find("soak: ");
    const std::string tail = r.output.substr(
        report != std::string::npos ? report : r.output.size() - std::min<std::size_t>(r.output.size(), 4000));
    EXPECT_EQ(r.status, 0) << tail;
    for (const char* line : {
             "soak: 100 levels (10 of \"Casel\", 10 of \"Forest\", 80 of \"GamePlay3\"): 100 won, 0 lost\n",
             "soak: after each of 9 reloads into \"Casel\" ",
             "soak: after each of 10 reloads into \"Forest\" ",
             "soak: after each of 80 reloads into \"GamePlay3\" ",
             "soak: coins stored ",
             "soak: passed\n",
         })
        EXPECT_NE(tail.find(line), std::string::npos) << "no \"" << line << "\" in\n" << tail;
}

} // namespace
} // namespace nj
