/*
 * Converts between text, calendar fields and a count of seconds, leaving month lengths and leap
 * years to the chrono calendar. Only parse validates; toSeconds expects a real date. With no zone
 * involved every day has 86400 seconds, so fromSeconds undoes toSeconds.
 */
#include "engine/platform/LocalDateTime.h"

#include <chrono>
#include <cstdio>

namespace nj {
namespace {

namespace ch = std::chrono;

// Signs and spaces fail. The caller must have checked that the range lies inside text.
bool digits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

} // namespace

std::optional<LocalDateTime> LocalDateTime::parse(std::string_view text) {
    // MM-dd-yyyy/HH:mm:ss
    // 0123456789012345678
    if (text.size() != 19 || text[2] != '-' || text[5] != '-' || text[10] != '/' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    LocalDateTime t;
    if (!digits(text, 0, 2, t.month) || !digits(text, 3, 2, t.day) || !digits(text, 6, 4, t.year) ||
        !digits(text, 11, 2, t.hour) || !digits(text, 14, 2, t.minute) || !digits(text, 17, 2, t.second))
        return std::nullopt;
    // ok() knows the calendar: 02-29-2024 passes, 02-29-2023 and month 00 do not.
    const ch::year_month_day date{ch::year{t.year}, ch::month{static_cast<unsigned>(t.month)},
                                  ch::day{static_cast<unsigned>(t.day)}};
    // Digits cannot give a negative number, so upper bounds are enough.
    if (!date.ok() || t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
    return t;
}

std::string LocalDateTime::format() const {
    char buffer[40];
    // Widths are minimums: a five-digit year makes 20 characters, which parse refuses.
    std::snprintf(buffer, sizeof buffer, "%02d-%02d-%04d/%02d:%02d:%02d", month, day, year, hour, minute, second);
    return buffer;
}

std::int64_t LocalDateTime::toSeconds() const {
    const ch::sys_days date{ch::year{year} / ch::month{static_cast<unsigned>(month)} /
                            ch::day{static_cast<unsigned>(day)}};
    return static_cast<std::int64_t>(date.time_since_epoch().count()) * 86400 + hour * 3600 + minute * 60 + second;
}

LocalDateTime LocalDateTime::fromSeconds(std::int64_t seconds) {
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    // Division truncates toward zero, so times before 1970 need a borrow: -1 gives day 0, rest -1,
    // corrected to day -1, rest 86399, which is 12-31-1969/23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    const ch::year_month_day date{ch::sys_days{ch::days{days}}};
    LocalDateTime t;
    t.year = static_cast<int>(date.year());
    t.month = static_cast<int>(static_cast<unsigned>(date.month()));
    t.day = static_cast<int>(static_cast<unsigned>(date.day()));
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

} // namespace nj
