// A wall-clock reading in the device's local time, as the daily reward compares it: calendar date
// and time of day, no time zone. Text form "MM-dd-yyyy/HH:mm:ss".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nj {

struct LocalDateTime {
    int year = 1970; ///< four digits
    int month = 1;   ///< 1..12
    int day = 1;     ///< 1..31
    int hour = 0;    ///< 0..23
    int minute = 0;  ///< 0..59
    int second = 0;  ///< 0..59

    /// Accepts exactly "MM-dd-yyyy/HH:mm:ss" naming a real date; anything else gives nothing.
    static std::optional<LocalDateTime> parse(std::string_view text);
    std::string format() const;

    /// Seconds since 01-01-1970/00:00:00 on the same local calendar (no zone, no leap seconds).
    std::int64_t toSeconds() const;
    static LocalDateTime fromSeconds(std::int64_t seconds);

    bool operator==(const LocalDateTime&) const = default;
};

} // namespace nj
