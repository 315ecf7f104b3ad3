// What the game accepts under one of its keys: the type it reads the key as, and the values it
// can make sense of. The store itself takes any value under any key; these rules let the prefs
// command line warn when a `set` changes a key's type (every read then gives its default) and
// refuse a value the game would never write, such as a negative volume. The game hands its table
// to the command line; the engine knows no key of its own.
#pragma once

#include "engine/prefs/PrefValue.h"

#include <span>
#include <string>
#include <string_view>

namespace nj {

/// The value types in the order of PrefValue's alternatives.
enum class PrefType { Int = 0, Float = 1, String = 2 };

struct PrefKeyRule {
    std::string_view key; ///< the key; a trailing '#' stands for a decimal index ("Day#": "Day1", "Day12")
    PrefType type;
    double min = 0;                                       ///< Int and Float: the lowest accepted value
    double max = 0;                                       ///< Int and Float: the highest accepted value
    bool (*acceptsText)(std::string_view text) = nullptr; ///< String: nullptr accepts any text
    std::string_view acceptedText = {};                   ///< String: what acceptsText takes, in words
};

/// "int", "float" or "string".
const char* prefTypeName(PrefType type);
/// The rule for `key` in `rules`, or nullptr. A family's index has no sign and no leading zero.
const PrefKeyRule* findPrefKeyRule(std::span<const PrefKeyRule> rules, std::string_view key);
/// "" when `value` (of the rule's type) is one the game accepts; otherwise what it accepts.
std::string prefValueProblem(const PrefKeyRule& rule, const PrefValue& value);

} // namespace nj
