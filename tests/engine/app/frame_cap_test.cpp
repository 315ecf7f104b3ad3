// A window's frame cap: --fps wins, then the stored "frameCap", then 60; a stored value the game
// cannot use is passed over.
#include "engine/app/FrameCap.h"
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <functional>

namespace nj {
namespace {

TEST(FrameCapTest, CommandLineThenStoreThenDefault) {
    using Store = std::function<void(PreferenceStore&)>;
    // clang-format off
    struct Case { std::vector<std::string> args; Store stored; int cap; };
    const Case cases[] = {
        // args               stored                                                       cap
        { {},                 [](PreferenceStore&) {},                                     60 },  // nothing stored
        { {},                 [](PreferenceStore& s) { s.setInt("frameCap", 30); },        30 },
        { {"--fps", "90"},    [](PreferenceStore& s) { s.setInt("frameCap", 30); },        90 },  // the command line wins
        { {"--fps", "60"},    [](PreferenceStore& s) { s.setInt("frameCap", 30); },        60 },  // even when it names the default
        { {},                 [](PreferenceStore& s) { s.setInt("frameCap", 1000); },      1000 },
        { {},                 [](PreferenceStore& s) { s.setInt("frameCap", 0); },         60 },  // would never draw
        { {},                 [](PreferenceStore& s) { s.setInt("frameCap", -5); },        60 },
        { {"--fps", "45"},    [](PreferenceStore& s) { s.setInt("frameCap", 5000); },      45 },
        { {},                 [](PreferenceStore& s) { s.setInt("frameCap", 5000); },      60 },
        { {},                 [](PreferenceStore& s) { s.setString("frameCap", "fast"); }, 60 },  // not a number
        { {},                 [](PreferenceStore& s) { s.setFloat("frameCap", 30.5f); },   60 },
    };
    // clang-format on
    for (const Case& c : cases) {
        std::string error;
        const auto options = parseAppOptions(c.args, error);
        ASSERT_TRUE(options) << error;
        PreferenceStore store;
        c.stored(store);
        EXPECT_EQ(windowFrameCap(*options, store), c.cap) << (c.args.empty() ? "" : c.args[1]);
    }
}

} // namespace
} // namespace nj
