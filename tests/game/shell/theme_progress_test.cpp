// Where each theme carries on: stores of the one-"level" form read with every player's level
// kept, a move to another theme leaves the theme left at its level, and a move lands whole.
#include "game/shell/ThemeProgress.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "tests/support/RefusingFileStore.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace nj {
namespace {

class ThemeProgressTest : public testing::Test {
protected:
    ThemeProgressTest() { Prefs::use(&store); }
    ~ThemeProgressTest() override { Prefs::use(nullptr); }
    void setIfAny(const char* key, std::optional<int> value) {
        if (value) store.setInt(key, *value);
    }
    PreferenceStore store;
};

constexpr std::nullopt_t none = std::nullopt;

TEST_F(ThemeProgressTest, StoresOfOneLevelForAllThemesKeepEveryPlayersLevel) {
    // clang-format off
    struct OldStore { std::optional<int> level, currentTheme, casel, forest, canyon; int theme, levels[3]; };
    const OldStore cases[] = {
        // "level"  "CurrentTheme" finalLevel1..3          start opens  Casel Forest Canyon
        {  none,    none,          none,  none,  none,     0,           {0,    0,     0} },   // a fresh install
        {  4,       none,          4,     none,  none,     0,           {4,    0,     0} },   // Casel only, as every start played
        {  3,       1,             1,     3,     none,     1,           {1,    3,     0} },   // chose Forest and won two there
        {  6,       0,             9,     4,     2,        0,           {6,    4,     2} },   // back in Casel: the others at their highest open
        {  10,      none,          9,     none,  none,     0,           {0,    0,     0} },   // past Casel's last: played as its first
        {  2,       7,             3,     5,     none,     0,           {2,    5,     0} },   // a theme we lack: Casel
        {  -3,      2,             none,  99,    -4,       2,           {0,    9,     0} },   // out of range both ways
    };
    // clang-format on
    for (const OldStore& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level.value_or(-100) << ", theme "
                                        << c.currentTheme.value_or(-100));
        for (const char* key : {"level", "CurrentTheme", "finalLevel1", "finalLevel2", "finalLevel3"})
            store.setString(key, "wiped"); // a string reads as absent for an int
        setIfAny("level", c.level);
        setIfAny("CurrentTheme", c.currentTheme);
        setIfAny("finalLevel1", c.casel);
        setIfAny("finalLevel2", c.forest);
        setIfAny("finalLevel3", c.canyon);
        EXPECT_EQ(ThemeProgress::current(), c.theme);
        for (int theme = 0; theme < 3; ++theme) EXPECT_EQ(ThemeProgress::levelOf(theme), c.levels[theme]) << theme;
    }
}

TEST_F(ThemeProgressTest, PlayingAnotherThemeLeavesEachThemeAtItsOwnLevel) {
    store.setInt("level", 5); // a Casel player of the one-"level" days
    store.setInt("finalLevel1", 5);
    store.setInt("finalLevel2", 2);
    ThemeProgress::carryOn(1, 2); // Forest's third level chosen
    ThemeProgress::carryOn(1, 3); // and won
    EXPECT_EQ(ThemeProgress::current(), 1);
    EXPECT_EQ(store.getInt("level", -1), 3);
    EXPECT_EQ(ThemeProgress::levelOf(0), 5) << "Forest's wins do not move Casel";
    ThemeProgress::carryOn(0, ThemeProgress::levelOf(0));
    EXPECT_EQ(store.getInt("level", -1), 5);
    EXPECT_EQ(ThemeProgress::levelOf(1), 3);
    EXPECT_EQ(ThemeProgress::levelOf(2), 0);
    ThemeProgress::carryOn(3, 7); // no theme: only the level, as level play stores it
    EXPECT_EQ(ThemeProgress::current(), 0);
    EXPECT_EQ(store.getInt("level", -1), 7);
}

TEST_F(ThemeProgressTest, AMoveToAnotherThemeLandsWhole) {
    for (const char* refused : {"themeLevel1", "CurrentTheme", "level"}) {
        SCOPED_TRACE(refused);
        test::RefusingFileStore file;
        Prefs::setInt("level", 4);
        file.refuse(refused);
        {
            LogCapture quiet;
            ThemeProgress::carryOn(2, 0);
        }
        EXPECT_EQ(file.intOnFile("level"), 4);
        EXPECT_EQ(file.intOnFile("CurrentTheme"), -1);
        EXPECT_EQ(file.intOnFile("themeLevel1"), -1);
        file.acceptAll();
        Prefs::setInt("restartPrefs", 0); // the next write takes the move along
        EXPECT_EQ(file.intOnFile("level"), 0);
        EXPECT_EQ(file.intOnFile("CurrentTheme"), 2);
        EXPECT_EQ(file.intOnFile("themeLevel1"), 4);
    }
}

TEST_F(ThemeProgressTest, EveryLevelIsWonOnlyPastTheLastThemesLastLevel) {
    // clang-format off
    struct WonCase { int casel, forest, canyon; bool won; };
    const WonCase cases[] = {
        // finalLevel1..3   every level won
        {  9,  9,  10,      true  },   // the canyon's last level won
        {  9,  9,  9,       false },   // open, not won
        {  9,  3,  10,      false },   // the canyon reached past Forest's end
        {  12, 40, 11,      true  },
    };
    // clang-format on
    for (const WonCase& c : cases) {
        store.setInt("finalLevel1", c.casel);
        store.setInt("finalLevel2", c.forest);
        store.setInt("finalLevel3", c.canyon);
        EXPECT_EQ(ThemeProgress::everyLevelWon(), c.won) << c.casel << " " << c.forest << " " << c.canyon;
    }
}

TEST_F(ThemeProgressTest, AWinOrASkipOpensTheLevelAfterItWhateverWasOpen) {
    enum How { Won, Skipped };
    // clang-format off
    struct PassCase { int theme, highestOpen, level; How how; int opened, currentTheme, next; };
    const PassCase cases[] = {
        // theme open level how       "finalLevelN" after  "CurrentTheme" "level"
        {  0,    0,   0,    Won,      1,                   0,             1 },   // the first win
        {  0,    0,   0,    Skipped,  1,                   0,             1 },   // a skip opens it too
        {  0,    0,   1,    Won,      2,                   0,             2 },   // past a skipped level
        {  0,    1,   2,    Skipped,  3,                   0,             3 },
        {  0,    5,   2,    Won,      5,                   0,             3 },   // an older level: more stays open
        {  0,    8,   9,    Skipped,  9,                   1,             0 },   // Casel's last: on to Forest
        {  1,    9,   9,    Won,      9,                   2,             0 },   // Forest's last: on to the canyon
        {  2,    9,   9,    Won,      10,                  2,             0 },   // the canyon's last, won: every level
        {  2,    9,   9,    Skipped,  9,                   2,             0 },   // skipped: not counted as won
        {  0,    99,  3,    Won,      99,                  0,             4 },   // more than the theme: left alone
    };
    // clang-format on
    constexpr const char* keys[] = {"finalLevel1", "finalLevel2", "finalLevel3"};
    for (const PassCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "theme " << c.theme << " open " << c.highestOpen << " level " << c.level
                                        << (c.how == Won ? " won" : " skipped"));
        PreferenceStore fresh;
        Prefs::use(&fresh);
        fresh.setInt("CurrentTheme", c.theme);
        fresh.setInt("level", c.level);
        fresh.setInt(keys[c.theme], c.highestOpen);
        ThemeProgress::passLevel(c.theme, c.level, c.how == Won);
        EXPECT_EQ(fresh.getInt(keys[c.theme], -1), c.opened);
        EXPECT_EQ(fresh.getInt("CurrentTheme", -1), c.currentTheme);
        EXPECT_EQ(fresh.getInt("level", -1), c.next);
        EXPECT_EQ(ThemeProgress::levelOf(c.currentTheme), c.next) << "the level the next start plays";
        Prefs::use(&store);
    }
}

} // namespace
} // namespace nj
