/*
 * Finds the first rule whose pattern fits a preference key and checks a value against that rule.
 * An empty result means the value is accepted; otherwise the text says what would be.
 */
#include "engine/prefs/PrefKeyRule.h"

#include <sstream>

namespace nj {
namespace {

// Allows one spelling per index: "0" and "12" pass, "012" and "" do not.
bool isIndex(std::string_view text) {
    if (text.empty() || (text[0] == '0' && text.size() > 1)) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

bool matches(std::string_view pattern, std::string_view key) {
    if (!pattern.ends_with('#')) return pattern == key;
    const std::string_view prefix = pattern.substr(0, pattern.size() - 1);
    // The pattern "level#" takes "level7" but neither "level" nor "level07".
    return key.starts_with(prefix) && isIndex(key.substr(prefix.size()));
}

} // namespace

const char* prefTypeName(PrefType type) {
    switch (type) {
    case PrefType::Int: return "int";
    case PrefType::Float: return "float";
    default: return "string";
    }
}

const PrefKeyRule* findPrefKeyRule(std::span<const PrefKeyRule> rules, std::string_view key) {
    for (const PrefKeyRule& rule : rules)
        if (matches(rule.key, key)) return &rule;
    return nullptr;
}

// The type held by `value` picks the check; rule.type only decides how the limits are printed.
std::string prefValueProblem(const PrefKeyRule& rule, const PrefValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        // A rule without acceptsText takes any text.
        if (!rule.acceptsText || rule.acceptsText(*text)) return {};
        return "accepted: " + std::string(rule.acceptedText);
    }
    // Each branch to double on its own: the conditional's common type would be float, which rounds
    // the largest ints up past the limit.
    const double number = std::holds_alternative<float>(value) ? static_cast<double>(std::get<float>(value))
                                                               : static_cast<double>(std::get<std::int32_t>(value));
    // NaN fails both comparisons and is therefore refused.
    if (number >= rule.min && number <= rule.max) return {};
    std::ostringstream accepted;
    accepted << "accepted: ";
    // Printed as a double, a limit of 2147483647 would read 2.14748e+09.
    if (rule.type == PrefType::Int)
        accepted << static_cast<long long>(rule.min) << " to " << static_cast<long long>(rule.max);
    else
        accepted << rule.min << " to " << rule.max;
    return accepted.str();
}

} // namespace nj
