#include "engine/app/OneLine.h"

#include <cstdio>

namespace nj {
namespace {

std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (byte < 0x20 || byte == 0x7f) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

std::string oneLine(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return escaped(text);
    // The end of a path names the file, the start where it lives: keep both.
    // Cuts fall between characters, never inside a UTF-8 sequence.
    const auto continuation = [&](std::size_t i) { return (static_cast<unsigned char>(text[i]) & 0xc0) == 0x80; };
    std::size_t head = limit - limit / 3;
    while (head > 0 && continuation(head)) --head;
    std::size_t tail = limit / 3;
    while (tail > 0 && continuation(text.size() - tail)) --tail;
    return escaped(text.substr(0, head)) + "[... " + std::to_string(text.size() - head - tail) + " characters ...]" +
           escaped(text.substr(text.size() - tail));
}

} // namespace nj
