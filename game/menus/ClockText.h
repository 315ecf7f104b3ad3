// ClockText: the clock's text forms as the daily reward stores and compares them.
//
// A date number is the date text "MM-dd-yyyy" with the dashes dropped: 03-12-2024 is 3122024,
// 12-31-2024 is 12312024. As a plain number it does not sort by date (12312024 > 1012025), so
// two date numbers are only ever compared as dates: year (last four digits), then month (the
// number / 1,000,000), then day (the two digits before the year).
#pragma once

#include <optional>
#include <string_view>

namespace nj {

/// The date number of a date text "MM-dd-yyyy"; 0 for anything else.
int dateNumber(std::string_view dateText);
/// A date number that names a real calendar date (month 1-12, a day the month has, year 1-9999).
bool isDateNumber(int date);
/// Calendar order of two real date numbers: below 0 when `a` is earlier, 0 the same day, above 0 later.
int compareDateNumbers(int a, int b);
/// Seconds since midnight of a time text "HH:mm:ss" (24-hour clock); nothing for any other text.
std::optional<int> secondsOfDay(std::string_view timeText);

} // namespace nj
