// The command line's frame step, autoplay and level count: accepted values, refused ones with
// a line that says why, the statistics and window switches, the soak report's need of a level
// count, and the `levels` command's words handed on untouched.
#include "engine/app/AppOptions.h"

#include <gtest/gtest.h>

namespace nj {
namespace {

// An accepted row compares all three values, so it also pins the defaults of options it leaves
// out: with only "--fps 30" the autoplay must stay empty and the level count unset. The numbers in
// a refused row are filler, since the loop moves on before reading them.
TEST(PlayOptionsTest, FrameStepAutoplayAndLevelCount) {
    // clang-format off
    struct Case { std::vector<std::string> args; bool ok; int fps; const char* autoplay; long levels; };
    // Rows with a level count name a player too: a count without one is refused with a different
    // message, which would fail the "bad value for" check below. So "--autoplay off --levels 0"
    // can only be refused for the 0.
    const Case cases[] = {
        // args                                              ok     fps   autoplay   levels
        { {},                                                true,  60,   "",        0 },   // 60 fps unless told
        { {"--fps", "30"},                                   true,  30,   "",        0 },
        { {"--fps", "120", "--headless"},                    true,  120,  "",        0 },
        { {"--fps", "0"},                                    false, 0,    "",        0 },
        { {"--fps", "1001"},                                 false, 0,    "",        0 },
        { {"--fps", "59.9"},                                 false, 0,    "",        0 },
        { {"--autoplay", "centre", "--levels", "3"},         true,  60,   "centre",  3 },
        { {"--autoplay", "off"},                             true,  60,   "off",     0 },
        { {"--autoplay", "none", "--levels", "1"},           true,  60,   "none",    1 },
        { {"--autoplay", "center"},                          false, 0,    "",        0 },
        { {"--autoplay", "off", "--levels", "0"},            false, 0,    "",        0 },
        { {"--autoplay", "off", "--levels", "-2"},           false, 0,    "",        0 },
    };
    // clang-format on
    for (const Case& c : cases) {
        std::string error;
        const auto o = parseAppOptions(c.args, error);
        // Stops at the first wrong row, so past this line an empty result is a refusal the row
        // expected. The message guards args[0] because the first row has no words to index.
        ASSERT_EQ(o.has_value(), c.ok) << (c.args.empty() ? "" : c.args[0]) << ": " << error;
        if (!o) {
            EXPECT_NE(error.find("bad value for"), std::string::npos) << error;
            continue;
        }
        EXPECT_EQ(o->fps, c.fps);
        EXPECT_EQ(o->autoplay, c.autoplay);
        // An absent count reads as 0 here. That can't hide a real count of 0, because the table
        // has "--levels 0" refused.
        EXPECT_EQ(o->levels.value_or(0), c.levels);
    }
}

TEST(PlayOptionsTest, SoakReportsAfterALevelCount) {
    std::string error;
    const auto o = parseAppOptions({"--autoplay", "centre", "--soak", "--levels", "1000"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->soak);
    // The line accepted above with only the level count taken out; the player stays, so the
    // refusal can't be the one about a missing player.
    EXPECT_FALSE(parseAppOptions({"--autoplay", "centre", "--soak"}, error));
    EXPECT_EQ(error, "--soak needs --levels N: the report comes after the last level");
}

TEST(PlayOptionsTest, LevelsNeedAPlayerAndNoOptionIsGivenTwice) {
    // clang-format off
    struct Case { std::vector<std::string> args; const char* error; };
    // The --soak row breaks the player rule for --levels as well, and the text it expects names
    // --soak, which fixes the one reported. The repeated --data-dir has another switch between its
    // two uses, so comparing neighbouring words wouldn't find it, and --headless shows the rule
    // covers switches without a value.
    const Case cases[] = {
        // args                                                       the one line
        { {"--levels", "3"},                                          "--levels needs a player: --autoplay centre|off|none or a --script FILE; without one no level ends" },
        { {"--soak", "--levels", "3", "--headless"},                  "--soak needs a player: --autoplay centre|off|none or a --script FILE; without one no level ends" },
        { {"--fps", "60", "--fps", "30"},                             "--fps given twice" },   // which one was meant?
        { {"--data-dir", "A", "--headless", "--data-dir", "B"},       "--data-dir given twice" },
        { {"--headless", "--headless"},                               "--headless given twice" },
    };
    // clang-format on
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseAppOptions(c.args, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    EXPECT_TRUE(parseAppOptions({"--script", "in.txt", "--levels", "2"}, error)) << "a script plays: " << error;
}

TEST(PlayOptionsTest, StatisticsAWindowAndTruckBuyingAskedFor) {
    // clang-format off
    struct Case { std::vector<std::string> args; bool stats; bool window; bool buyUnlocks; };
    // Each row checks all three flags, so a switch that also turned on a neighbour would fail
    // here. The last two rows differ only in --buy-unlocks: a player alone doesn't buy.
    const Case cases[] = {
        // args                                                      stats  window buyUnlocks
        { {},                                                        false, false, false },
        { {"--stats", "--headless"},                                 true,  false, false },
        { {"--window", "800x600"},                                   false, true,  false },   // drawn even offscreen
        { {"--stats", "--window", "1280x720"},                       true,  true,  false },
        { {"--autoplay", "centre"},                                  false, false, false },
        { {"--autoplay", "centre", "--buy-unlocks"},                  false, false, true  },
    };
    // clang-format on
    for (const Case& c : cases) {
        std::string error;
        const auto o = parseAppOptions(c.args, error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->stats, c.stats);
        EXPECT_EQ(o->window, c.window);
        EXPECT_EQ(o->buyUnlocks, c.buyUnlocks);
    }
}

TEST(PlayOptionsTest, WindowSizesOutsideTheLimitsAreRefusedOnEitherSide) {
    // clang-format off
    struct SizeCase { const char* size; bool ok; int width, height; };
    // Both limits belong to the accepted range. In the four rows just past a limit the other side
    // is valid: 63x600 has a good height, so a parser that checked only heights would accept it
    // and fail the test.
    const SizeCase cases[] = {
        //  size            ok     width   height
        {   "64x64",        true,  64,     64     },   // the smallest
        {   "16384x16384",  true,  16384,  16384  },   // the largest
        {   "2400x1080",    true,  2400,   1080   },
        {   "63x600",       false, 0,      0      },   // only the width too small
        {   "800x63",       false, 0,      0      },   // only the height too small
        {   "16385x600",    false, 0,      0      },   // only the width too large
        {   "800x16385",    false, 0,      0      },   // only the height too large
        {   "800x",         false, 0,      0      },
        {   "x600",         false, 0,      0      },
        {   "800*600",      false, 0,      0      },
    };
    // clang-format on
    for (const SizeCase& c : cases) {
        std::string error;
        const auto o = parseAppOptions({"--window", c.size}, error);
        ASSERT_EQ(o.has_value(), c.ok) << c.size << ": " << error;
        if (!o) {
            EXPECT_NE(error.find("bad value for --window"), std::string::npos) << error;
            continue;
        }
        EXPECT_EQ(o->width, c.width) << c.size;
        EXPECT_EQ(o->height, c.height) << c.size;
    }
}

TEST(PlayOptionsTest, LevelsCommandKeepsItsWords) {
    std::string error;
    // Only the leading "levels" is taken off. "--fps 30" is a valid frame step elsewhere, but
    // after the command it is passed on as two plain words.
    const auto o = parseAppOptions({"levels", "check", "Casel", "--fps", "30"}, error);
    ASSERT_TRUE(o);
    // The outer parentheses are for the macro: the preprocessor doesn't treat braces as grouping,
    // so the commas in the list would split it into extra arguments.
    EXPECT_EQ(o->levelsCommand, (std::vector<std::string>{"check", "Casel", "--fps", "30"}));
}

} // namespace
} // namespace nj
