// The timed input script: its line format, its errors, and events due by time.
#include "engine/ui/InputScript.h"

#include "engine/core/Application.h"

#include <gtest/gtest.h>

namespace nj {
namespace {

// The script lists its times as 3.0, 1.5 and 2, so the indexes below check the sorting as well as
// the parsing: 1.5 comes first, then 2, then 3.0. The "# demo" line and the blank line yield no
// event, which leaves three.
TEST(InputScriptTest, ReadsEventsAndSortsThemByTime) {
    std::string error;
    const auto s =
        InputScript::parse("# demo\n3.0 key Escape\n\n1.5 click Canvas/Garage/PlayBtn\n2 tap 960 540\n", error);
    ASSERT_TRUE(s) << error;
    // An assertion that stops the test, since the indexing below would run past the end of a
    // shorter list.
    ASSERT_EQ(s->events().size(), 3u);
    EXPECT_EQ(s->events()[0].path, "Canvas/Garage/PlayBtn");
    EXPECT_EQ(s->events()[1].pixel, Vec2(960, 540));
    EXPECT_EQ(s->events()[2].key, Key::Escape);
}

// Each row is a script that must fail to parse, with the start of the message it must give. The
// leading number is the line, not the time: "-1 key Escape" still reports 1. The nan row needs its
// own case because NaN compares false with everything, so a plain "less than 0" check would let it
// through.
TEST(InputScriptTest, BadLinesNameTheLineAndTheFault) {
    struct Bad {
        const char* text;
        const char* error;
    };
    // clang-format off
    const Bad cases[] = {
        //  script                         error
        {"soon click A",                  "1: expected a time in seconds"},
        {"1.0\n",                         "1: expected click, tap, down, up, key, background or foreground"},
        {"1 down",                        "1: down needs a scene path"},
        {"1 down A 0.5",                  "1: down needs two fractions"},
        {"1 up now",                      "1: unexpected \"now\""},
        {"1 background now",              "1: unexpected \"now\""},
        {"1 click",                       "1: click needs a scene path"},
        {"1 tap 4",                       "1: tap needs two pixel coordinates"},
        {"1 key Escape\n2 key F13",       "2: unknown key \"F13\""},
        {"-1 key Escape",                 "1: the time must be 0 or more seconds"},
        {"1 jump A",                      "1: unknown event \"jump\""},
        {"1 click A B",                   "1: unexpected \"B\""},
        {"1 click A 0.5",                 "1: click needs two fractions"},
        {"1 click A 1.5 0",               "1: click fractions must be from 0 to 1"},
        {"1 click A 0 0 x",               "1: unexpected \"x\""},
        {"nan key Escape",                "1: the time must be 0 or more seconds"},
    };
    // clang-format on
    for (const auto& c : cases) {
        // A fresh string for each row, so a message left by the row before cannot pass for this
        // one's.
        std::string error;
        EXPECT_FALSE(InputScript::parse(c.text, error)) << c.text;
        // Searching backwards from position 0 can match at the very start or not at all, so this
        // is a prefix test; the message may go on after the listed text.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave " << error;
    }
}

// The times fed lie on either side of the event, 0.49 and 0.51 around 0.5, and neither hits it
// exactly. That keeps the frame's time and the event's own time apart when the press time is
// checked.
TEST(InputScriptTest, KeyIsPressedOnTheFirstFrameAtOrAfterItsTimeAndCarriesItsTime) {
    // Input's state is static and outlives a test, so it is reset here and again at the end.
    Input::reset();
    std::string error;
    auto s = InputScript::parse("0.5 key Escape", error);
    ASSERT_TRUE(s);
    s->feed(0.49);
    EXPECT_FALSE(Input::keyPressed(Key::Escape));
    s->feed(0.51);
    EXPECT_TRUE(Input::keyPressed(Key::Escape));
    EXPECT_DOUBLE_EQ(Input::keyPressTime(Key::Escape), 0.5) << "the moment it happened, not the frame's";
    // A scripted key counts as pressed in its frame without being left held down.
    EXPECT_FALSE(Input::keyHeld(Key::Escape));
    EXPECT_TRUE(s->finished());
    Input::reset();
}

// One script is fed through all the rows, so they must stay in rising time order; each state
// carries over until the next event falls due. The rows at 4.5 and 9.0 show that an event is due
// at exactly its own time.
TEST(InputScriptTest, BackgroundAndForegroundTurnTheAppAwayAndBackAtTheirTimes) {
    Application::reset();
    std::string error;
    auto s = InputScript::parse("4.5 background\n9 foreground\n", error);
    ASSERT_TRUE(s) << error;
    // clang-format off
    const struct { double now; bool foreground; } frames[] = {
        //  now    in front
        {   4.4,   true  },
        {   4.5,   false },   // away from its time on
        {   8.9,   false },
        {   9.0,   true  },   // and back
    };
    // clang-format on
    for (const auto& f : frames) {
        s->feed(f.now);
        EXPECT_EQ(Application::inForeground(), f.foreground) << f.now << " s";
    }
    // The foreground state is static too and must not leak into the next test.
    Application::reset();
}

TEST(InputScriptTest, MissingFileIsAnError) {
    std::string error;
    EXPECT_FALSE(InputScript::load("/nonexistent/script.txt", error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

} // namespace
} // namespace nj
