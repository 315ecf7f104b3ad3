/*
 * Turns the clock's fixed-width texts into integers and splits date numbers into parts that can be
 * compared. The parsers check length and separators before calling digits(), which does no bounds
 * check of its own.
 */
#include "game/menus/ClockText.h"

#include <chrono>

namespace nj {
namespace {

struct Date {
    int year, month, day;
};

// 3122024 splits into year 2024, month 3 and day 312 % 100 = 12.
Date split(int date) { return {date % 10000, date / 1000000, date / 10000 % 100}; }

/// The number `count` decimal digits at `at` spell; nothing when one is not a digit.
std::optional<int> digits(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

// Checks the shape only: 02-31-2024 gives 2312024, which isDateNumber() then rejects.
int dateNumber(std::string_view dateText) {
    if (dateText.size() != 10 || dateText[2] != '-' || dateText[5] != '-') return 0;
    const auto month = digits(dateText, 0, 2), day = digits(dateText, 3, 2), year = digits(dateText, 6, 4);
    if (!month || !day || !year) return 0;
    return *month * 1000000 + *day * 10000 + *year;
}

bool isDateNumber(int date) {
    if (date <= 0) return false;
    const Date d = split(date);
    const std::chrono::year_month_day ymd{std::chrono::year{d.year}, std::chrono::month{unsigned(d.month)},
                                          std::chrono::day{unsigned(d.day)}};
    // ok() covers month lengths and leap years. The month is also tested as an int because split()
    // can yield up to 2147, more than std::chrono::month is sure to hold: 257 could wrap to 1.
    return d.year >= 1 && d.month <= 12 && ymd.ok();
}

int compareDateNumbers(int a, int b) {
    const Date x = split(a), y = split(b);
    if (x.year != y.year) return x.year < y.year ? -1 : 1;
    if (x.month != y.month) return x.month < y.month ? -1 : 1;
    if (x.day != y.day) return x.day < y.day ? -1 : 1;
    return 0;
}

std::optional<int> secondsOfDay(std::string_view timeText) {
    if (timeText.size() != 8 || timeText[2] != ':' || timeText[5] != ':') return std::nullopt;
    const auto h = digits(timeText, 0, 2), m = digits(timeText, 3, 2), s = digits(timeText, 6, 2);
    if (!h || !m || !s || *h > 23 || *m > 59 || *s > 59) return std::nullopt;
    // The largest result is 86399, for 23:59:59.
    return *h * 3600 + *m * 60 + *s;
}

} // namespace nj
