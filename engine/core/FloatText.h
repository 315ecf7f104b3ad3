// Floating-point numbers to and from text the way std::from_chars and std::to_chars do them:
// the C locale whatever the process's, no leading space or '+', and the shortest text that reads
// back to the same bits. The browser build's libc++ has only the integer forms of those two;
// there the same results come from strtod and snprintf.
#pragma once

#include <string>
#include <string_view>

namespace nj {

/// Reads the whole of `text` as one decimal number ("1.5", "-2e3", "inf", "nan"); false when any
/// of it is not part of that number.
bool readFloat(std::string_view text, float& out);
bool readFloat(std::string_view text, double& out);
/// The shortest text that readFloat reads back to exactly `value`.
std::string writeFloat(float value);

} // namespace nj
