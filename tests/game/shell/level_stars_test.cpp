// Stars from the press: the share of the half window decides 1 to 3, and each level's best is
// kept in its theme's row of ten digits, never lowered, whatever the row held before.
#include "game/shell/LevelStars.h"

#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <limits>

namespace nj {
namespace {

class LevelStarsTest : public testing::Test {
protected:
    LevelStarsTest() { Prefs::use(&store); }
    ~LevelStarsTest() override { Prefs::use(nullptr); }
    PreferenceStore store;
};

TEST_F(LevelStarsTest, ThePressShareOfTheHalfWindowEarnsOneToThreeStars) {
    // clang-format off
    struct ShareCase { float share; int stars; };
    const ShareCase cases[] = {
        //  share of the half window   stars
        {   0.0f,                      3 },   // upright
        {   1.0f / 3,                  3 },   // a third belongs to three
        {  -0.3f,                      3 },   // early or late alike
        {   0.34f,                     2 },
        {   2.0f / 3,                  2 },
        {  -0.9f,                      1 },
        {   1.0f,                      1 },   // GO's very edge still won
        {   std::numeric_limits<float>::quiet_NaN(), 1 },   // no figure: a win is worth one
    };
    // clang-format on
    for (const ShareCase& c : cases) EXPECT_EQ(LevelStars::earnedFor(c.share), c.stars) << c.share;
}

TEST_F(LevelStarsTest, TheBestOfALevelIsKeptAndNeverLowered) {
    // clang-format off
    struct RecordCase { const char* stored; int theme, level, earned; int best; const char* after; };
    const RecordCase cases[] = {
        // "starsN" before   theme level earned  best  "starsN" after (nullptr: none written)
        { nullptr,           0,    0,    3,      3,    "3000000000" },   // a first win
        { "3000000000",      0,    0,    1,      3,    "3000000000" },   // a weaker win keeps the best
        { "1000000000",      0,    0,    2,      2,    "2000000000" },
        { "3000000000",      0,    9,    2,      2,    "3000000002" },   // the theme's last level
        { nullptr,           2,    4,    1,      1,    "0000100000" },   // "stars3"
        { "3x9",             0,    1,    2,      2,    "3200000000" },   // a broken row: what reads, kept
        { "33333333333333",  0,    0,    1,      3,    "3333333333" },   // too long: cut to ten
        { nullptr,           0,    0,    7,      3,    "3000000000" },   // never more than three
        { nullptr,           0,    0,    0,      0,    nullptr      },   // no stars: nothing stored
        { nullptr,           3,    0,    3,      0,    nullptr      },   // no such theme
        { nullptr,           0,    10,   3,      0,    nullptr      },   // no such level
    };
    // clang-format on
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.stored ? c.stored : "(none)") << ", theme " << c.theme << " level "
                                        << c.level << " earned " << c.earned);
        PreferenceStore fresh;
        Prefs::use(&fresh);
        const std::string key = "stars" + std::to_string(c.theme + 1);
        if (c.stored) fresh.setString(key, c.stored);
        EXPECT_EQ(LevelStars::record(c.theme, c.level, c.earned), c.best);
        EXPECT_EQ(LevelStars::best(c.theme, c.level), c.best);
        if (c.after)
            EXPECT_EQ(fresh.getString(key, ""), c.after);
        else
            EXPECT_EQ(fresh.hasKey(key), c.stored != nullptr);
        Prefs::use(&store);
    }
}

TEST_F(LevelStarsTest, TotalsCountEveryThemeAndWhatIsLeftToEarn) {
    store.setString("stars1", "3333333333");
    store.setString("stars2", "1200000000");
    store.setInt("stars3", 5); // not a row at all: nothing won there
    EXPECT_EQ(LevelStars::themeTotal(0), 30);
    EXPECT_EQ(LevelStars::themeTotal(1), 3);
    EXPECT_EQ(LevelStars::themeTotal(2), 0);
    EXPECT_EQ(LevelStars::total(), 33);
    EXPECT_EQ(LevelStars::toEarn(), 90 - 33);
    EXPECT_TRUE(LevelStars::isStarRow("0123012301"));
    EXPECT_FALSE(LevelStars::isStarRow("0123012304"));
    EXPECT_FALSE(LevelStars::isStarRow("012301230"));
}

} // namespace
} // namespace nj
