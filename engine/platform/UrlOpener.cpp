/*
 * Lets only http and https addresses through to the platform's launch(). open() tests the text
 * with isWebAddress, and webAddressHost begins with the same test before cutting out the host, so
 * what open() refuses has no host either. All of it works on the text alone and keeps no state.
 */
#include "engine/platform/UrlOpener.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>

namespace nj {
namespace {

// The prefix must be given in lower case, because only the text is folded.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// Keeps a hostile address from writing control bytes or a flood of text into the log.
std::string printable(std::string_view url) {
    std::string out;
    for (unsigned char c : url.substr(0, 200)) out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
    if (url.size() > 200) out += "...";
    return out;
}

} // namespace

bool isWebAddress(std::string_view url) {
    std::size_t rest = 0;
    if (startsWithNoCase(url, "http://"))
        rest = 7;
    else if (startsWithNoCase(url, "https://"))
        rest = 8;
    else
        return false;
    if (rest >= url.size() || url[rest] == '/') return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

std::string webAddressHost(std::string_view url) {
    if (!isWebAddress(url)) return {};
    std::string_view rest = url.substr(url.find("//") + 2);
    // The path goes first, so an '@' inside it is not taken for the end of the user part.
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const std::size_t at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
    // The host: a name or an IPv4 address, or an IPv6 address in brackets; then perhaps ":PORT".
    const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    std::size_t end = 0;
    if (!rest.empty() && rest[0] == '[') {
        end = rest.find(']');
        if (end == std::string_view::npos) return {};
        for (char c : rest.substr(1, end - 1))
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return {};
        // Past the ']', so the host keeps its brackets: "[::1]:80" gives end 5 and port ":80".
        ++end;
    } else {
        const auto nameByte = [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
        };
        while (end < rest.size() && nameByte(rest[end])) ++end;
    }
    const std::string_view port = rest.substr(end);
    // Six bytes are the colon and up to five digits. A byte no name can hold also lands here, and
    // fails for not being a colon.
    const bool portFits =
        port.empty() || (port[0] == ':' && port.size() <= 6 && std::all_of(port.begin() + 1, port.end(), digit));
    if (end == 0 || !portFits) return {};
    std::string host(rest.substr(0, end));
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return host;
}

bool UrlOpener::open(const std::string& url) {
    if (!isWebAddress(url)) {
        Log::warn("open address refused (only http and https are opened): \"", printable(url), "\"");
        return false;
    }
    return launch(url);
}

} // namespace nj
