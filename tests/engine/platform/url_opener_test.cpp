/*
 * Pins down which addresses are handed to the system's opener, which host is read out of them, and
 * how the hand-over is done. Two tables drive the decisions without starting any program. The last
 * test starts a real process, a script standing in for the opener, and reads back from disk what
 * it was given.
 */
#include "engine/platform/DesktopUrlOpener.h"

#include "engine/core/Log.h"
#include "engine/platform/ScriptedUrlOpener.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace nj {
namespace {

TEST(UrlOpener, OpensOnlyWebAddresses) {
    // clang-format off
    struct Case { const char* url; bool opened; };
    const Case cases[] = {
        //  url                                      opened
        { "https://play.example.com/store?id=7",     true  },
        { "HTTP://example.com",                      true  }, // schemes are case-blind
        { "http://",                                 false }, // no host
        { "http:///etc/passwd",                      false },
        { "file:///etc/passwd",                      false },
        { "javascript:alert(1)",                     false },
        { "market://details?id=x",                   false },
        { "/usr/bin/xterm",                          false },
        { "--help",                                  false }, // would be read as an option
        { "http://example.com/a b",                  false }, // spaces split arguments somewhere
        { "http://example.com/\n--new-window",       false },
        { "",                                        false },
    };
    // clang-format on
    ScriptedUrlOpener opener;
    LogCapture log;
    int refused = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(opener.open(c.url), c.opened) << c.url;
        // Adds 1 for each refused row: ten of the twelve, so two opened addresses and ten log
        // lines are expected below.
        refused += !c.opened;
    }
    EXPECT_EQ(opener.opened().size(), 2u);
    EXPECT_EQ(log.count("open address refused (only http and https are opened)"), refused);
    // The text searched for starts with the line break itself, so the address may be logged, but
    // not with its tail on a line of its own.
    EXPECT_FALSE(log.contains("\n--new-window")); // control bytes are not written into the log
}

TEST(UrlOpener, TheHostOfAWebAddress) {
    // clang-format off
    struct Case { const char* url; const char* host; };
    // Hosts come back in lower case; an IPv6 host keeps its brackets, and the colons inside them
    // start no port.
    const Case cases[] = {
        {   "http://Promo.Test/banner",             "promo.test"  },
        {   "https://promo.test:8443?x=1",          "promo.test"  },   // no port
        {   "http://user:pw@promo.test/p.png",      "promo.test"  },   // not the user's name
        {   "http://evil.test#@promo.test/p.png",   "evil.test"   },   // what follows # is no host
        {   "http://[::1]:8080/p.png",              "[::1]"       },
        {   "http://[::1]/p.png",                   "[::1]"       },
        {   "file:///etc/passwd",                   ""            },
        {   "http://promo.test/a b",                ""            },
        {   "http://[::1",                          ""            },   // malformed: refused, not guessed at
        {   "http://promo.test:8x/",                ""            },
        {   "http://promo.test:/",                  "promo.test"  },   // an empty port is the scheme's
        {   "http://:80/",                          ""            },
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(webAddressHost(c.url), c.host) << c.url;
}

TEST(DesktopUrlOpener, HandsTheAddressOverAsOneArgumentWithoutAShell) {
    test::TempDir dir;
    const auto script = dir / "opener";
    const auto record = dir / "args";
    {
        // The block closes the stream before the launch: buffered text would be missing, and Linux
        // may refuse to run a file still open for writing.
        std::ofstream out(script);
        // Writes one line per argument, so an address split in two would leave a first line
        // shorter than the url.
        out << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << record.string() << "'; done\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    DesktopUrlOpener opener(script.string());
    // A shell would end the command at the semicolon and expand ${IFS} to a blank, creating
    // "pwned"; a literal space would be refused before launch.
    const std::string url = "http://example.invalid/a;touch${IFS}" + (dir / "pwned").string() + "|$(id)";
    ASSERT_TRUE(opener.open(url));
    std::string line;
    // Waits at most 200 x 10 ms, about two seconds; after that the line stays empty and the
    // comparison fails.
    for (int i = 0; i < 200 && line.empty(); ++i) { // the opener runs detached
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record);
        std::getline(in, line);
    }
    EXPECT_EQ(line, url);
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

} // namespace
} // namespace nj
