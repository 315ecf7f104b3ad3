// Themes as a player goes through them, from stores of the one-"level" form: a start opens the
// theme chosen last at its own level, a finished theme's NEXT LEVEL leads to the next theme's
// first level, and after the last theme's last level PLAY replays that theme from its first.
#include "tests/support/GameRun.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace nj {
namespace {

using test::runGame;

/// The won levels of a run's "level outcome: SCENE level L truck T won" lines, as (scene, level).
std::vector<std::pair<std::string, int>> outcomes(const std::string& log) {
    std::vector<std::pair<std::string, int>> found;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string level, outcome, scene, levelWord, truckWord, truck, result;
        int number = -1;
        words >> level >> outcome >> scene >> levelWord >> number >> truckWord >> truck >> result;
        if (level == "level" && outcome == "outcome:" && result == "won") found.emplace_back(scene, number);
    }
    return found;
}

TEST(ThemeFlow, AFinishedThemeLeadsOnAndTheLastOneReplays) {
    using Played = std::vector<std::pair<std::string, int>>;
    struct Run {
        const char* name;
        std::vector<std::string> seed; // "key type value"
        int levels;
        Played played;
    };
    const Run runs[] = {
        {"Casel's last level won", {"level int 9", "finalLevel1 int 9"}, 2, {{"Casel", 9}, {"Forest", 0}}},
        {"the canyon's last level won",
         {"CurrentTheme int 2", "level int 9", "finalLevel1 int 9", "finalLevel2 int 9", "finalLevel3 int 9"},
         2,
         {{"GamePlay3", 9}, {"GamePlay3", 0}}},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.name);
        test::TempDir data;
        const std::string dir = " --data-dir " + data.path().string();
        // The day's reward claimed, so that its board does not wait over the garage.
        std::vector<std::string> seed = {"Day1 int 1", "DayCount int 1", "_date int 1022027", "_timer string 00:10:00"};
        seed.insert(seed.end(), run.seed.begin(), run.seed.end());
        for (const std::string& kv : seed) ASSERT_EQ(runGame("prefs set " + kv + dir).status, 0) << kv;
        const test::GameRun r =
            runGame("--headless --autoplay centre --seconds 120 --clock 01-02-2027/00:30:00 --levels " +
                    std::to_string(run.levels) + dir);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(outcomes(r.output), run.played)
            << r.output.substr(r.output.size() - std::min<std::size_t>(r.output.size(), 3000));
    }
}

TEST(ThemeFlow, AStartCarriesOnInTheThemeChosenLastWhereItsLastWinLeft) {
    test::TempDir data;
    const std::string dir = " --data-dir " + data.path().string();
    for (const char* kv : {"Day1 int 1", "DayCount int 1", "_date int 1022027", "_timer string 00:10:00",
                           "CurrentTheme int 1", "level int 2", "finalLevel2 int 2"})
        ASSERT_EQ(runGame(std::string("prefs set ") + kv + dir).status, 0) << kv;
    const std::string play = "--headless --autoplay centre --levels 1 --seconds 90 --clock 01-02-2027/00:30:00" + dir;
    using Played = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(outcomes(runGame(play).output), (Played{{"Forest", 2}}));
    EXPECT_EQ(outcomes(runGame(play).output), (Played{{"Forest", 3}}));
}

} // namespace
} // namespace nj
