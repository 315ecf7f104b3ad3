/*
 * Builds the platform settings of one run from two layers, a JSON file and then command-line
 * options. Both layers pass server and advert values through the same two checking helpers, which
 * write only after the value is accepted. A refused value is therefore logged and the field keeps
 * what it had, either the default or the file's value. The options must come after the file, since
 * whichever is applied last wins.
 */
#include "engine/platform/PlatformSettings.h"

#include "engine/core/FileSlot.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <fstream>
#include <iterator>

namespace nj {
namespace {

bool setServer(std::string& out, std::string_view value) {
    if (webAddressHost(value).empty()) {
        Log::error("settings: promotion server must be an http or https address with a host, got \"", value, "\"");
        return false;
    }
    // Reached only once the address has passed the check, so a refusal leaves the earlier server
    // in place. Every trailing slash goes: a base ending in "/promo//" is stored ending in
    // "/promo".
    out.assign(value);
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return true;
}

bool setFill(AdFill& out, std::string_view value) {
    if (value == "fill")
        out = AdFill::Fill;
    else if (value == "nofill")
        out = AdFill::NoFill;
    else if (value == "fail")
        out = AdFill::Fail;
    else {
        Log::error("settings: ads must be fill, nofill or fail, got \"", value, "\"");
        return false;
    }
    return true;
}

} // namespace

// Must name the same options that applyOption handles.
bool PlatformSettings::isOption(std::string_view option) {
    return option == "--promo-server" || option == "--network" || option == "--clock" || option == "--ads" ||
           option == "--review-error";
}

bool PlatformSettings::applyOption(std::string_view option, std::string_view value) {
    if (option == "--promo-server") return setServer(promoServer, value);
    if (option == "--ads") return setFill(ads.fill, value);
    if (option == "--network") {
        if (value != "on" && value != "off") {
            Log::error("settings: --network takes on or off, got \"", value, "\"");
            return false;
        }
        network = value == "on";
        return true;
    }
    if (option == "--clock") {
        auto t = LocalDateTime::parse(value);
        if (!t) {
            Log::error("settings: --clock takes \"MM-dd-yyyy/HH:mm:ss\", got \"", value, "\"");
            return false;
        }
        clockStart = *t;
        return true;
    }
    if (option == "--review-error") {
        int code = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), code);
        // Tested before the general failure so that 3000000000, a whole number too big for int,
        // gets the message that names the range.
        if (ec == std::errc::result_out_of_range) {
            Log::error("settings: --review-error takes a whole number from -2147483648 to 2147483647, got \"", value,
                       "\"");
            return false;
        }
        // Parsing stops at the first character that does not fit, so "12x" yields 12 with `end` at
        // the "x"; requiring `end` to be the end of the value refuses it. "-5" passes; an empty
        // value, "+5" and " 5" do not.
        if (ec != std::errc() || end != value.data() + value.size()) {
            Log::error("settings: --review-error takes a whole number, got \"", value, "\"");
            return false;
        }
        review.requestError = code;
        return true;
    }
    Log::error("settings: unknown option ", option);
    return false;
}

PlatformSettings PlatformSettings::load(const std::filesystem::path& dataDir,
                                        const std::vector<std::pair<std::string, std::string>>& options) {
    PlatformSettings s;
    if (!dataDir.empty()) s.loadFile(dataDir);
    // Options apply in list order, so a repeated one ends with its last valid value. Results are
    // ignored: with "nofill" in the file, "--ads fail" gives Fail, while "--ads maybe" is logged
    // and leaves NoFill.
    for (const auto& [option, value] : options)
        if (!value.empty()) s.applyOption(option, value);
    return s;
}

bool PlatformSettings::loadFile(const std::filesystem::path& dataDir) {
    const auto file = dataDir / "settings.json";
    const FileSlot slot = fileSlot(file);
    if (slot == FileSlot::Absent) return true;
    if (slot == FileSlot::Other) {
        Log::warn(file.string(), ": not a regular file: unreadable, using defaults");
        return false;
    }
    std::ifstream in(file);
    if (!in) {
        Log::warn(file.string(), ": cannot be opened: unreadable, using defaults");
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Log::warn(file.string(), ": unreadable, using defaults");
        return false;
    }
    // The false turns off exceptions: malformed text comes back as a discarded value, which the
    // next check refuses along with valid JSON that is not an object, such as an array.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::error(file.string(), ": not a JSON object; using default settings");
        return false;
    }
    bool ok = true;
    if (auto it = doc.find("promoServer"); it != doc.end()) {
        ok = it->is_string() ? setServer(promoServer, it->get<std::string>()) && ok : false;
        if (!it->is_string()) Log::error(file.string(), ": promoServer: not a string");
    }
    if (auto it = doc.find("ads"); it != doc.end()) {
        // The helper stands left of `&& ok` so that it still runs after a bad promoServer; one
        // refused key does not stop the others from applying.
        ok = it->is_string() ? setFill(ads.fill, it->get<std::string>()) && ok : false;
        if (!it->is_string()) Log::error(file.string(), ": ads: not a string");
    }
    if (auto it = doc.find("reviewError"); it != doc.end()) {
        // 3 passes; 3.0 and "3" are refused.
        if (it->is_number_integer())
            review.requestError = it->get<int>();
        else {
            Log::error(file.string(), ": reviewError: not a whole number");
            ok = false;
        }
    }
    return ok;
}

} // namespace nj
