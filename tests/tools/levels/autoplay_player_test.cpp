// The autoplay player on the fixture level: it taps to play and presses the gas through the
// controls, with the needle where its mode asks, and counts the outcomes the game logs.
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneReader.h"
#include "tests/tools/levels/FixtureLevel.h"
#include "tools/levels/AutoplayPlayer.h"

#include <gtest/gtest.h>

namespace nj {
namespace {

/// Plays the fixture scene with the player until it is done or 10 s have passed.
std::vector<std::string> play(AutoplayPlayer& player) {
    LogCapture log;
    Runtime::reset();
    PreferenceStore store;
    Prefs::use(&store);
    SceneManager::setSource(std::make_shared<SceneReader>());
    EXPECT_TRUE(SceneManager::openNow("Fixture"));
    for (int frame = 0; frame < 600 && !player.finished(); ++frame) {
        player.beforeFrame();
        Runtime::frame(1.0f / 60);
        player.afterFrame();
    }
    Runtime::reset();
    Prefs::use(nullptr);
    SceneManager::setSource(nullptr);
    std::vector<std::string> events;
    for (const std::string& line : log.lines())
        if (line.starts_with("level outcome: ") || line.starts_with("fixture: "))
            events.push_back(line.substr(line.find(": ") + 2));
        else if (line.starts_with("truck ended "))
            events.push_back(line);
    return events;
}

TEST(AutoplayPlayerTest, PressesTheGasWhereItsModeSaysAndStopsOnceTheLevelHasPlayedOut) {
    test::FixtureContent content(R"("levels": [200], "PlayerCar": [0])");
    // clang-format off
    struct Case { std::optional<AutoplayMode> mode; std::vector<std::string> outcomes; long counted; };
    const Case cases[] = {
        // mode                      outcome, then where the truck ended                       counted
        { AutoplayMode::Centre,     {"Fixture level 0 truck 0 won",
                                     "truck ended 0.5 m past the finish"},                        1 },
        { AutoplayMode::OffCentre,  {"Fixture level 0 truck 0 lost (off-centre)",
                                     "truck ended 12.5 m before the finish"},                     1 },   // a second later
        { AutoplayMode::Never,      {"Fixture level 0 truck 0 lost (time out)",
                                     "truck ended 30.0 m before the finish"},                     1 },
        { std::nullopt,             {},                                                           0 },   // watching: no tap
    };
    // clang-format on
    for (const Case& c : cases) {
        AutoplayPlayer player(c.mode, 1, test::fixtureBindings());
        EXPECT_EQ(play(player), c.outcomes);
        EXPECT_EQ(player.outcomes(), c.counted);
        EXPECT_EQ(player.finished(), c.counted == 1);
    }
}

TEST(AutoplayPlayerTest, ClaimsTheDailyRewardFirstWhenItsPanelIsOpen) {
    test::FixtureContent content(R"("levels": [200], "PlayerCar": [0])", true);
    AutoplayPlayer player(AutoplayMode::Centre, 1, test::fixtureBindings());
    EXPECT_EQ(play(player), (std::vector<std::string>{"daily reward claimed", "Fixture level 0 truck 0 won",
                                                      "truck ended 0.5 m past the finish"}));
}

TEST(AutoplayPlayerTest, SoakFailsTheRunWhenTheBalanceIsNotWhatTheWinsPaid) {
    test::FixtureContent content(R"("levels": [200], "PlayerCar": [0])");
    // The fixture's level stores no coins. Read as paying its countTimer (3) a win, the balance
    // is short; read as paying nothing, it is exact.
    // clang-format off
    struct Case { const char* winReward; int status; const char* verdict; };
    const Case cases[] = {
        //  field read as the win's pay    status   verdict
        {   "countTimer",                  1,       "soak: FAILED: the balance is 0, the game paid 3" },
        {   "noSuchField",                 0,       "soak: passed" },
    };
    // clang-format on
    for (const Case& c : cases) {
        GameBindings game = test::fixtureBindings();
        game.winReward = c.winReward;
        AutoplayPlayer player(AutoplayMode::Centre, 1, game, true);
        LogCapture log;
        play(player);
        EXPECT_EQ(player.exitStatus(), c.status) << c.winReward;
        EXPECT_TRUE(log.contains(c.verdict)) << c.winReward;
    }
}

TEST(AutoplayPlayerTest, ModeNames) {
    EXPECT_EQ(autoplayModeNamed("centre"), AutoplayMode::Centre);
    EXPECT_EQ(autoplayModeNamed("off"), AutoplayMode::OffCentre);
    EXPECT_EQ(autoplayModeNamed("none"), AutoplayMode::Never);
    EXPECT_EQ(autoplayModeNamed("center"), std::nullopt);
}

} // namespace
} // namespace nj
