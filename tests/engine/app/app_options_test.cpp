// The prefs command's words on the command line: --data-dir before or after them.
#include "engine/app/AppOptions.h"

#include <gtest/gtest.h>

namespace nj {
namespace {

struct PrefsLineCase {
    std::vector<std::string> args;
    std::vector<std::string> words; ///< the prefs words; empty with an error
    const char* dataDir;
    const char* error;
};

// clang-format off
const PrefsLineCase prefsLineCases[] = {
    // args                                                      words                 dataDir  error
    {{"prefs", "get", "level", "--data-dir", "d"},               {"get", "level"},     "d",     ""},
    {{"--data-dir", "d", "prefs", "get", "level"},               {"get", "level"},     "d",     ""},   // as the usage line shows it
    {{"prefs", "--data-dir", "d", "list"},                       {"list"},             "d",     ""},
    {{"prefs", "list"},                                          {"list"},             "",      ""},
    {{"--data-dir", "d", "prefs", "list", "--data-dir", "e"},    {},                   "",      "given twice"},
    {{"prefs", "list", "--data-dir"},                            {},                   "",      "needs a value"},
    {{"prefs", "list", "--data-dir", ""},                        {},                   "",      "needs a value"}, // not the default directory
    {{"--data-dir", "d", "--headless"},                          {},                   "d",     ""},   // the game, not prefs
};
// clang-format on

TEST(AppOptions, PrefsTakesItsDataDirectoryBeforeOrAfterItsWords) {
    for (const auto& c : prefsLineCases) {
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        std::string error;
        const auto options = parseAppOptions(c.args, error);
        if (*c.error) {
            EXPECT_FALSE(options);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->dataDir, c.dataDir);
        if (c.words.empty())
            EXPECT_FALSE(options->prefsCommand);
        else
            EXPECT_EQ(options->prefsCommand, c.words);
    }
}

} // namespace
} // namespace nj
