/*
 * Checks how settings are read from command-line options and from settings.json, and how a
 * platform object installs its services for the rest of the program. Options and file values end
 * up in the same settings object, with the command line taking precedence where both give a value.
 * Bad input is reported by a false return and the setting keeps what it had. The last test nests
 * two platform installers and follows the global service pointers in and back out.
 */
#include "engine/platform/PlatformSettings.h"

#include "engine/core/Log.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/ScriptedPlatform.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace nj {
namespace {

// Every row is applied to the same settings object, so the checks after the loop also show that a
// refused value leaves the earlier accepted one alone. For example, --review-error stays 1 after
// "1x" is refused, and the promo server survives the two bad addresses that follow it.
TEST(PlatformSettings, CommandLineOptionsAreCheckedAndApplied) {
    // clang-format off
    struct Case { const char* option; const char* value; bool ok; };
    // The clock value is month-day-year, a slash, then the time with seconds. The refused row has
    // the year first, a space in the middle and no seconds.
    const Case cases[] = {
        //  option            value                       ok
        { "--promo-server",   "http://127.0.0.1:8080/",   true  }, // trailing slash dropped
        { "--promo-server",   "file:///etc",              false },
        { "--promo-server",   "http://[::1",              false }, // no host to send to
        { "--network",        "off",                      true  },
        { "--network",        "maybe",                    false },
        { "--clock",          "12-31-2024/23:59:00",      true  },
        { "--clock",          "2024-12-31 23:59",         false },
        { "--ads",            "nofill",                   true  },
        { "--ads",            "sometimes",                false },
        { "--review-error",   "1",                        true  },
        { "--review-error",   "1x",                       false },
        { "--fly",            "yes",                      false },
    };
    // clang-format on
    PlatformSettings s;
    LogCapture log;
    for (const Case& c : cases) EXPECT_EQ(s.applyOption(c.option, c.value), c.ok) << c.option << " " << c.value;
    EXPECT_EQ(s.promoServer, "http://127.0.0.1:8080");
    EXPECT_EQ(s.network, false);
    EXPECT_EQ(s.clockStart, (LocalDateTime{2024, 12, 31, 23, 59, 0}));
    EXPECT_EQ(s.ads.fill, AdFill::NoFill);
    EXPECT_EQ(s.review.requestError, 1);
    EXPECT_EQ(log.count("settings: "), 7); // one a refused value
    // isOption only says whether a name belongs to these settings, which lets a caller tell them
    // from other options such as --seconds.
    EXPECT_TRUE(PlatformSettings::isOption("--clock"));
    EXPECT_FALSE(PlatformSettings::isOption("--seconds"));
}

TEST(PlatformSettings, FileInTheDataDirectory) {
    // clang-format off
    struct Case { const char* text; bool ok; const char* server; };
    // The refused rows fail in different ways: a number where text is needed, an address with an
    // unacceptable scheme, valid JSON that is not an object, broken JSON, and an empty file.
    const Case cases[] = {
        //  settings.json                                               ok     promoServer
        { R"({"promoServer": "https://promo.example.com", "ads": "fail"})", true,  "https://promo.example.com" },
        { R"({"promoServer": 7})",                                      false, ""                          },
        { R"({"promoServer": "javascript:x"})",                         false, ""                          },
        { R"([1, 2])",                                                  false, ""                          },
        { "{ not json",                                                 false, ""                          },
        { "",                                                           false, ""                          },
    };
    // clang-format on
    LogCapture log;
    for (const Case& c : cases) {
        // A new directory and a new settings object for each row, so no value carries over from
        // the row before.
        test::TempDir dir;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before loadFile opens it.
        std::ofstream(dir / "settings.json") << c.text;
        PlatformSettings s;
        EXPECT_EQ(s.loadFile(dir.path()), c.ok) << c.text;
        EXPECT_EQ(s.promoServer, c.server) << c.text;
    }
    // Both sources name a promo server but only the file sets ads, so the result shows precedence
    // for the first and plain inheritance for the second.
    test::TempDir both;
    std::ofstream(both / "settings.json") << R"({"promoServer": "http://file.test", "ads": "nofill"})";
    const PlatformSettings merged =
        PlatformSettings::load(both.path(), {{"--promo-server", "http://line.test"}, {"--network", ""}});
    EXPECT_EQ(merged.promoServer, "http://line.test"); // the command line wins
    EXPECT_EQ(merged.ads.fill, AdFill::NoFill);
    EXPECT_FALSE(merged.network); // empty values are not given

    // A missing file counts as success, unlike the file that exists but is empty in the table
    // above, which is refused.
    test::TempDir empty;
    PlatformSettings none;
    EXPECT_TRUE(none.loadFile(empty.path())); // no file: defaults, no complaint
    EXPECT_EQ(none.promoServer, "");
}

TEST(PlatformSettings, AnythingButARegularFileIsUnreadableAndLeavesTheDefaults) {
    // Each lambda has its own type, so std::function is what lets them share one array.
    const std::function<void(const std::filesystem::path&)> makers[] = {
        [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
        [](const std::filesystem::path& p) { ::mkfifo(p.c_str(), 0600); }, // a read would wait for a writer
    };
    for (const auto& make : makers) {
        test::TempDir dir;
        make(dir / "settings.json");
        // Created inside the loop so that the expected single message is counted for each maker
        // separately.
        LogCapture log;
        PlatformSettings s;
        EXPECT_FALSE(s.loadFile(dir.path()));
        EXPECT_EQ(log.count("unreadable, using defaults"), 1);
        EXPECT_EQ(s.promoServer, "");
    }
}

// The services go from none to the scripted ones, to the desktop ones, and back in reverse as each
// scope ends. Installers must therefore be destroyed in the opposite order to their creation. The
// first check also needs every earlier test in the process to have removed its own platform.
TEST(Platform, InstallersPutThePreviousServicesBack) {
    EXPECT_EQ(platform().ads, nullptr);
    {
        ScriptedPlatform outer;
        EXPECT_EQ(platform().ads, &outer.ads);
        {
            PlatformSettings s;
            s.network = false;
            DesktopPlatform desktop(s);
            EXPECT_EQ(platform().ads, &desktop.ads());
            // Asserted, not just expected, because the next line dereferences the pointer.
            ASSERT_NE(platform().network, nullptr);
            EXPECT_FALSE(platform().network->reachable()); // forced off
            EXPECT_EQ(platform().settings, &desktop.settings());
        }
        EXPECT_EQ(platform().ads, &outer.ads);
    }
    EXPECT_EQ(platform().ads, nullptr);
}

} // namespace
} // namespace nj
