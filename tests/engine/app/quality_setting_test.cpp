// The 3D look of a run: --quality wins, then the stored "graphicsQuality", then "auto"; a stored
// value that is not a level is passed over (and read again each frame: the settings panel may
// mend it while the game runs).
#include "engine/app/QualitySetting.h"
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <functional>

namespace nj {
namespace {

TEST(QualitySettingTest, CommandLineThenStoreThenAuto) {
    using Store = std::function<void(PreferenceStore&)>;
    using Q = GraphicsQuality;
    // clang-format off
    struct Case { std::vector<std::string> args; Store stored; Q quality; };
    const Case cases[] = {
        // args                     stored                                                              quality
        { {},                       [](PreferenceStore&) {},                                            Q::Auto },    // nothing stored
        { {},                       [](PreferenceStore& s) { s.setString("graphicsQuality", "low"); },  Q::Low },
        { {},                       [](PreferenceStore& s) { s.setString("graphicsQuality", "high"); }, Q::High },
        { {"--quality", "medium"},  [](PreferenceStore& s) { s.setString("graphicsQuality", "low"); },  Q::Medium },  // the command line wins
        { {"--quality", "auto"},    [](PreferenceStore& s) { s.setString("graphicsQuality", "low"); },  Q::Auto },    // even naming the default
        { {},                       [](PreferenceStore& s) { s.setString("graphicsQuality", "LOW"); },  Q::Auto },    // names are exact
        { {},                       [](PreferenceStore& s) { s.setString("graphicsQuality", ""); },     Q::Auto },
        { {},                       [](PreferenceStore& s) { s.setInt("graphicsQuality", 2); },         Q::Auto },    // not text
    };
    // clang-format on
    for (const Case& c : cases) {
        std::string error;
        const auto options = parseAppOptions(c.args, error);
        ASSERT_TRUE(options) << error;
        PreferenceStore store;
        c.stored(store);
        QualitySetting setting(*options);
        EXPECT_EQ(setting.current(store), c.quality) << (c.args.empty() ? "" : c.args[1]);
    }
}

TEST(QualitySettingTest, FollowsTheStoreWhileTheGameRuns) {
    std::string error;
    QualitySetting setting(*parseAppOptions({}, error));
    PreferenceStore store;
    store.setString("graphicsQuality", "broken");
    EXPECT_EQ(setting.current(store), GraphicsQuality::Auto);
    EXPECT_EQ(setting.current(store), GraphicsQuality::Auto); // read again, warned about once
    store.setString("graphicsQuality", "medium");             // the settings panel
    EXPECT_EQ(setting.current(store), GraphicsQuality::Medium);
}

TEST(QualitySettingTest, AnUnknownLevelOnTheCommandLineIsAUsageError) {
    for (const char* level : {"ultra", "", "Medium", "auto "}) {
        std::string error;
        EXPECT_FALSE(parseAppOptions({"--quality", level}, error)) << level;
        EXPECT_NE(error.find("--quality"), std::string::npos) << error;
    }
}

} // namespace
} // namespace nj
