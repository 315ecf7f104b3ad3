/*
 * Checks the date-time value type and the three clocks that produce it. Text is parsed into
 * fields, fields convert to and from seconds counted from the start of 1970, and the clock tests
 * compare times through those conversions.
 */
#include "engine/platform/LocalDateTime.h"

#include "engine/platform/FakeClock.h"
#include "engine/platform/StartedClock.h"
#include "engine/platform/SystemClock.h"

#include <gtest/gtest.h>

#include <thread>

namespace nj {
namespace {

TEST(LocalDateTime, ParsesOnlyRealDatesInTheExactForm) {
    // clang-format off
    struct Case { const char* text; bool ok; };
    const Case cases[] = {
        //  text                       ok
        { "03-12-2024/09:05:07",       true  },
        { "02-29-2024/23:59:59",       true  }, // leap day
        { "02-29-2023/12:00:00",       false }, // no leap day that year
        { "13-01-2024/12:00:00",       false },
        { "12-31-2024/24:00:00",       false },
        { "12-31-2024/23:60:00",       false },
        { "1-2-2024/3:04:05",          false }, // digits must be two wide
        { "03-12-2024 09:05:07",       false },
        { "03-12-2024/09:05:07 ",      false },
        { "0x-12-2024/09:05:07",       false },
        { "",                          false },
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(LocalDateTime::parse(c.text).has_value(), c.ok) << c.text;
    // The month comes first: 03-12 gives month 3, day 12. Formatting the parsed value must return
    // the same text, leading zeros included.
    const auto t = LocalDateTime::parse("03-12-2024/09:05:07");
    ASSERT_TRUE(t);
    EXPECT_EQ(*t, (LocalDateTime{2024, 3, 12, 9, 5, 7}));
    EXPECT_EQ(t->format(), "03-12-2024/09:05:07");
}

TEST(LocalDateTime, SecondsCrossDaysMonthsAndYears) {
    const LocalDateTime newYearsEve{2024, 12, 31, 23, 59, 59};
    // One second past 23:59:59 on 31 December carries through minute, hour, day, month and year at
    // once.
    EXPECT_EQ(LocalDateTime::fromSeconds(newYearsEve.toSeconds() + 1), (LocalDateTime{2025, 1, 1, 0, 0, 0}));
    EXPECT_EQ(LocalDateTime::fromSeconds(0), (LocalDateTime{1970, 1, 1, 0, 0, 0}));
    // Negative seconds count back from 1970, so -1 is the last second of 1969 and not an error.
    EXPECT_EQ(LocalDateTime::fromSeconds(-1), (LocalDateTime{1969, 12, 31, 23, 59, 59}));
}

TEST(Clocks, FakeMovesOnlyWhenToldAndStartedRunsOnFromItsStart) {
    FakeClock fake({2024, 2, 28, 23, 0, 0});
    // 23:00 on 28 February plus 3600 seconds is midnight on the 29th, because 2024 is a leap year.
    fake.advance(3600);
    EXPECT_EQ(fake.now(), (LocalDateTime{2024, 2, 29, 0, 0, 0}));

    const LocalDateTime start{2030, 6, 1, 12, 0, 0};
    StartedClock started(start);
    const auto first = started.now();
    EXPECT_GE(first.toSeconds(), start.toSeconds());
    // One second of slack allows for a second boundary passing between construction and the
    // reading.
    EXPECT_LE(first.toSeconds(), start.toSeconds() + 1);
    // Sleeping longer than a full second guarantees that a clock read in whole seconds has moved
    // on.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_GT(started.now().toSeconds(), start.toSeconds());

    EXPECT_GE(SystemClock().now().year, 2024);
}

} // namespace
} // namespace nj
