// Where the game's content lives: content/ in the source tree, and the build tree's content/
// for what the build generates (synthesised clips). Resource paths are relative to these roots
// ("Audio/ButtonClick.wav", "templates/Trucks/Hollisk.json") and looked up in order.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace nj {

class Content {
public:
    static void setRoots(std::vector<std::filesystem::path> roots);
    static const std::vector<std::filesystem::path>& roots();
    /// The first existing file for a resource path, or nothing. Paths that climb out of the
    /// content roots ("../x", absolute paths) are refused.
    static std::optional<std::filesystem::path> resolve(std::string_view resourcePath);
    /// The roots compiled in: the source tree's and the build tree's content/.
    static std::vector<std::filesystem::path> defaultRoots();
};

} // namespace nj
