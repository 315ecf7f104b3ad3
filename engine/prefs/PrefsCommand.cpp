#include "engine/prefs/PrefsCommand.h"

#include "engine/core/Application.h"
#include "engine/prefs/PreferenceStore.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <type_traits>

namespace nj {
namespace {

std::string usage() {
    return "usage: " + Application::name().command +
           " [--data-dir DIR] prefs list | prefs get KEY | prefs set KEY int|float|string VALUE";
}

/// Why `text` is not a number of type T as a player would write one (decimal, no '+', nothing
/// after it); "" when it is one, stored in `value`.
template <typename T> std::string numberProblem(std::string_view text, T& value) {
    const std::string quoted = "\"" + std::string(text) + "\"";
    if (text.empty()) return "the value is empty";
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    const std::string_view digits = text.substr(text.starts_with('-') ? 1 : 0);
    if (digits.starts_with("0x") || digits.starts_with("0X")) return quoted + " is not written in decimal";
    if (ec == std::errc::result_out_of_range)
        return std::is_integral_v<T> ? quoted + " is out of the 32-bit range (-2147483648 to 2147483647)"
                                     : quoted + " is out of the range of a 32-bit float";
    if (ec != std::errc() || end != text.data() + text.size())
        return quoted + (std::is_integral_v<T> ? " is not a whole number" : " is not a number");
    return {};
}

/// Why `text` cannot be stored as `type`; "" when it can, stored in `value`.
std::string valueProblem(std::string_view type, std::string_view text, PrefValue& value) {
    if (type == "int") {
        std::int32_t v = 0;
        std::string problem = numberProblem(text, v);
        if (problem.empty()) value.emplace<std::int32_t>(v);
        return problem;
    }
    if (type == "float") {
        float v = 0;
        std::string problem = numberProblem(text, v);
        // Volumes and the like: an infinity or NaN is no setting anyone means.
        if (problem.empty() && !std::isfinite(v)) problem = "\"" + std::string(text) + "\" is not a finite number";
        if (problem.empty()) value.emplace<float>(v);
        return problem;
    }
    if (type == "string") {
        value.emplace<std::string>(text);
        return {};
    }
    if (type.empty()) return "the type is empty; it is int, float or string";
    return "\"" + std::string(type) + "\" is not a type; it is int, float or string";
}

/// Floats print in their shortest form that reads back to the same bits.
void printValue(std::ostream& out, const PrefValue& value) {
    if (const auto* f = std::get_if<float>(&value)) {
        char text[32];
        auto [end, ec] = std::to_chars(text, text + sizeof text, *f);
        out << std::string_view(text, static_cast<std::size_t>(end - text));
    } else if (const auto* i = std::get_if<std::int32_t>(&value)) {
        out << *i;
    } else if (const auto* broken = std::get_if<BrokenPref>(&value)) {
        out << broken->value; // the store's warning on the log says it does not fit its type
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

/// The reason on the first line, where a player looks, then how the command is written.
int refusal(std::ostream& err, const std::string& reason) {
    err << "prefs: " << reason << '\n';
    return usageError(err);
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
    const bool wellFormed = (verb == "list" && args.size() == 1) || (verb == "get" && args.size() == 2) ||
                            (verb == "set" && args.size() == 4);
    if (!wellFormed) return usageError(err);
    if (verb != "list") {
        if (const std::string problem = keyProblem(args[1]); !problem.empty()) {
            err << "prefs: " << problem << '\n';
            return 2;
        }
    }
    PrefValue value;
    if (verb == "set")
        if (const std::string problem = valueProblem(args[2], args[3], value); !problem.empty())
            return refusal(err, "cannot set \"" + args[1] + "\": " + problem);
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
