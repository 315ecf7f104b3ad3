/*
 * Each member goes through the same two steps: member() tells missing from present, and textForm()
 * turns the value into characters, so a quoted and an unquoted number read alike. The nesting
 * check has to run on the raw text before parsing, because it guards the later write-back to text.
 * Every refusal fills the error and returns at once, leaving the members read earlier in place.
 */
#include "game/services/BannerAnswer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

namespace nj {
namespace {

// The text form of a value: a string's own characters, anything else as JSON text.
std::string textForm(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    // A JSON null counts as present but empty: a null "link" is kept as "", while a null
    // "banner_id" fails as a number.
    if (value.is_null()) return "";
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

const nlohmann::json* member(const nlohmann::json& doc, const char* name) {
    if (!doc.is_object()) return nullptr;
    auto it = doc.find(name);
    return it == doc.end() ? nullptr : &*it;
}

// Writing a value back as text recurses once per level, so an answer nested a million levels
// deep would run out of stack; no real banner nests more than a few.
bool nestedDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        // Brackets inside a string are plain characters, and an escaped quote does not end the
        // string.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

bool hasControlByte(std::string_view text) {
    // Without the cast, a signed char would make UTF-8 bytes from 0x80 up negative, and so below
    // 0x20.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

} // namespace

std::optional<int> parseWholeNumber(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // from_chars accepts a minus sign but no plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Overflow shows in ec; trailing characters show in end: "12.0" yields 12 but stops at the
    // dot, so it is refused.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

BannerAnswer parseBannerAnswer(std::string_view text) {
    BannerAnswer out;
    if (nestedDeeperThan(text, 32)) {
        out.error = "answer is nested too deeply";
        return out;
    }
    // The last argument turns exceptions off; bad text gives a discarded value instead.
    const nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        out.error = "answer is not JSON";
        return out;
    }
    const nlohmann::json* link = member(doc, "link");
    if (!link) {
        out.error = "answer has no \"link\"";
        return out;
    }
    out.link = textForm(*link);
    if (out.link->size() > maxLinkBytes) {
        out.error = "\"link\" is longer than " + std::to_string(maxLinkBytes) + " bytes";
        out.link.reset();
        return out;
    }
    if (hasControlByte(*out.link)) {
        out.error = "\"link\" holds a control byte";
        out.link.reset();
        return out;
    }
    const nlohmann::json* id = member(doc, "banner_id");
    if (!id) {
        out.error = "answer has no \"banner_id\"";
        return out;
    }
    out.bannerId = parseWholeNumber(textForm(*id));
    if (!out.bannerId) {
        out.error = "\"banner_id\" is not a whole number";
        return out;
    }
    const nlohmann::json* image = member(doc, "image");
    if (!image) {
        out.error = "answer has no \"image\"";
        return out;
    }
    out.image = textForm(*image);
    if (hasControlByte(*out.image)) {
        out.error = "\"image\" holds a control byte";
        out.image.reset();
    }
    return out;
}

} // namespace nj
