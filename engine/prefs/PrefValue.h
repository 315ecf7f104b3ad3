// One stored preference value (a 32-bit integer, a 32-bit float or a string) and the in-memory
// map of them, keyed by case-sensitive key. The map takes std::string_view keys for lookup, so a
// read builds no std::string.
//
// A row of the store file whose value does not fit its type (an "int" holding text, a "string"
// holding NULL, a number beyond 32 bits; someone edited the file) is kept as a BrokenPref: the key
// is present, and every typed read of it gives its default. That lets a reader tell "never
// written" (a fresh install) from "written, but unreadable".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace nj {

struct BrokenPref {
    std::string type;  ///< the row's type word as stored
    std::string value; ///< the row's value as text ("NULL" for none, a size for bytes)
    bool operator==(const BrokenPref&) const = default;
};

/// Only the first three are ever written; a BrokenPref is only ever read from a file.
using PrefValue = std::variant<std::int32_t, float, std::string, BrokenPref>;

struct PrefKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

using PrefMap = std::unordered_map<std::string, PrefValue, PrefKeyHash, std::equal_to<>>;

/// "int", "float" or "string": the type's name in the store file and on the command line; for a
/// BrokenPref, the type word its row holds.
const char* prefTypeName(const PrefValue& value);

} // namespace nj
