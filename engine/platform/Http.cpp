/*
 * Encodes form fields for posting and judges the type an answer is served as, for both HTTP
 * facilities.
 */
#include "engine/platform/Http.h"

#include <cctype>

namespace nj {
namespace {

void appendEncoded(std::string& out, const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    // Unsigned, so that bytes above 127 give a valid table index: 0xC3 splits into 12 and 3 and
    // becomes "%C3".
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
}

} // namespace

std::string encodeForm(const std::vector<FormField>& fields) {
    std::string out;
    for (const FormField& f : fields) {
        // out is empty only before the first field, since even a field with no name or value adds
        // '='.
        if (!out.empty()) out += '&';
        appendEncoded(out, f.name);
        out += '=';
        appendEncoded(out, f.value);
    }
    return out;
}

std::string mediaTypeOf(std::string_view contentType) {
    // Without a ';' find() gives npos and the whole value is kept.
    contentType = contentType.substr(0, contentType.find(';'));
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; }; // spaces, CR LF, a NUL
    while (!contentType.empty() && blank(contentType.back())) contentType.remove_suffix(1);
    while (!contentType.empty() && blank(contentType.front())) contentType.remove_prefix(1);
    std::string type(contentType);
    for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return type;
}

std::string pictureTypeProblem(std::string_view mediaType) {
    // The comparison is case-sensitive and relies on mediaTypeOf() having lower-cased the type.
    if (mediaType.starts_with("image/")) return {};
    return "picture served as " + (mediaType.empty() ? std::string("no type") : std::string(mediaType)) +
           ", not image/...";
}

} // namespace nj
