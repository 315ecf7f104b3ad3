/*
 * Builds a form body by escaping bytes rather than characters, so a two-byte UTF-8 letter becomes
 * two escapes.
 */
#include "engine/platform/Http.h"

namespace nj {
namespace {

void appendEncoded(std::string& out, const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    // Unsigned, because a negative char would index before the start of hex.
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
        // Every field writes at least '=', so out is empty only before the first.
        if (!out.empty()) out += '&';
        appendEncoded(out, f.name);
        out += '=';
        appendEncoded(out, f.value);
    }
    return out;
}

} // namespace nj
