// One stored preference value (a 32-bit integer, a 32-bit float or a string) and the in-memory
// map of them, keyed by case-sensitive key. The map takes std::string_view keys for lookup, so a
// read builds no std::string.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace nj {

using PrefValue = std::variant<std::int32_t, float, std::string>;

struct PrefKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

using PrefMap = std::unordered_map<std::string, PrefValue, PrefKeyHash, std::equal_to<>>;

/// "int", "float" or "string": the type's name in the store file and on the command line.
const char* prefTypeName(const PrefValue& value);

} // namespace nj
