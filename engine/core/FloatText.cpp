#include "engine/core/FloatText.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace nj {
namespace {

#if defined(__cpp_lib_to_chars)
template <typename T> bool readWhole(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}
#else
template <typename T> bool readWhole(std::string_view text, T& out) {
    // strtod also takes what from_chars does not: leading space, a '+', hexadecimal.
    if (text.empty() || text.front() == '+' || text.front() == ' ' || text.find_first_of("xX\t\n\r\v\f") != text.npos)
        return false;
    const std::string copy(text); // strtod wants a terminated string
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    out = static_cast<T>(value);
    return true;
}
#endif

} // namespace

bool readFloat(std::string_view text, float& out) { return readWhole(text, out); }
bool readFloat(std::string_view text, double& out) { return readWhole(text, out); }

std::string writeFloat(float value) {
#if defined(__cpp_lib_to_chars)
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end);
#else
    char text[32];
    // The fewest significant digits that read back to the same float: 9 always do.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, double(value));
        if (std::strtof(text, nullptr) == value || value != value) break;
    }
    return text;
#endif
}

} // namespace nj
