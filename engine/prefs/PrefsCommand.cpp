#include "engine/prefs/PrefsCommand.h"

#include "engine/core/Application.h"
#include "engine/core/FloatText.h"
#include "engine/prefs/PreferenceStore.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <type_traits>

namespace nj {
namespace {

std::string usage() {
    return "usage: " + Application::name().command +
           " [--data-dir DIR] prefs list | prefs get KEY | prefs set KEY int|float|string VALUE";
}

/// A number only when the whole text is one (no sign prefix '+', no trailing characters).
template <typename T> std::optional<T> parseNumber(std::string_view text) {
    T value{};
    if constexpr (std::is_floating_point_v<T>) {
        if (!readFloat(text, value)) return std::nullopt;
    } else {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    }
    return value;
}

/// The value `text` reads as in `type`; false for an unknown type or a number that does not parse.
bool parseValue(std::string_view type, std::string_view text, PrefValue& value) {
    if (type == "int") {
        auto v = parseNumber<std::int32_t>(text);
        if (v) value.emplace<std::int32_t>(*v);
        return v.has_value();
    }
    if (type == "float") {
        // Volumes and the like: an infinity or NaN is no setting anyone means.
        auto v = parseNumber<float>(text);
        if (!v || !std::isfinite(*v)) return false;
        value.emplace<float>(*v);
        return true;
    }
    if (type == "string") {
        value.emplace<std::string>(text);
        return true;
    }
    return false;
}

/// Floats print in their shortest form that reads back to the same bits.
void printValue(std::ostream& out, const PrefValue& value) {
    if (const auto* f = std::get_if<float>(&value)) {
        out << writeFloat(*f);
    } else if (const auto* i = std::get_if<std::int32_t>(&value)) {
        out << *i;
    } else {
        out << std::get<std::string>(value);
    }
}

void store(PreferenceStore& prefs, const std::string& key, const PrefValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value))
        prefs.setInt(key, *i);
    else if (const auto* f = std::get_if<float>(&value))
        prefs.setFloat(key, *f);
    else
        prefs.setString(key, std::get<std::string>(value));
}

int usageError(std::ostream& err) {
    err << usage() << '\n';
    return 2;
}

/// Why `key` is no key a player or tester means: empty, or holding a control character (which a
/// shell would let through from a pasted line, and no listing shows).
std::string keyProblem(std::string_view key) {
    if (key.empty()) return "a key cannot be empty";
    for (char c : key)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "a key cannot hold control characters";
    return {};
}

/// Checks a set against the game's rule for the key: false (after the error line) when refused.
bool checkAgainstGame(const PrefKeyRule* rule, const std::string& key, const PrefValue& value, std::ostream& err) {
    if (!rule) return true;
    if (static_cast<std::size_t>(rule->type) != value.index()) {
        err << "prefs: warning: the game reads \"" << key << "\" as " << prefTypeName(rule->type) << "; while it holds "
            << "a" << (value.index() == 0 ? "n " : " ") << prefTypeName(value) << " every read gives its default\n";
        return true;
    }
    const std::string problem = prefValueProblem(*rule, value);
    if (problem.empty()) return true;
    err << "prefs: the game does not accept that value for \"" << key << "\" (" << problem << ")\n";
    return false;
}

} // namespace

int runPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir, std::ostream& out,
                    std::ostream& err, std::span<const PrefKeyRule> gameKeys) {
    const std::string verb = args.empty() ? "" : args[0];
    PrefValue value;
    if (verb == "set" && args.size() == 4) {
        if (!parseValue(args[2], args[3], value)) return usageError(err);
    } else if (!(verb == "list" && args.size() == 1) && !(verb == "get" && args.size() == 2)) {
        return usageError(err);
    }
    if (verb != "list") {
        if (const std::string problem = keyProblem(args[1]); !problem.empty()) {
            err << "prefs: " << problem << '\n';
            return 2;
        }
    }
    if (verb == "set" && !checkAgainstGame(findPrefKeyRule(gameKeys, args[1]), args[1], value, err)) return 2;

    if (dataDir.empty()) {
        err << "prefs: no data directory to find the store in\n";
        return 3;
    }
    const std::filesystem::path file = dataDir / PreferenceStore::fileName;
    PreferenceStore prefs(file);
    if (verb == "list") {
        for (const auto& [key, v] : prefs.entries()) {
            out << key << '\t' << prefTypeName(v) << '\t';
            printValue(out, v);
            out << '\n';
        }
        return 0;
    }
    if (verb == "get") {
        for (const auto& [key, v] : prefs.entries()) {
            if (key != args[1]) continue;
            printValue(out, v);
            out << '\n';
            return 0;
        }
        err << "prefs: no key \"" << args[1] << "\"\n";
        return 1;
    }
    store(prefs, args[1], value);
    if (!prefs.saved()) {
        err << "prefs: could not save \"" << args[1] << "\" to " << file.string() << '\n';
        return 3;
    }
    return 0;
}

} // namespace nj
