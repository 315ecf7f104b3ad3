// SpriteLibrary: the pictures the UI knows by name ("sprite": "gear" in a scene). The game adds
// its painters at start-up, before the first scene loads; each picture is made once, on first
// use, and the sprite atlas packs all of them when the UI first draws.
#pragma once

#include "engine/platform/RgbaImage.h"

#include <string>
#include <string_view>
#include <vector>

namespace nj {

class SpriteLibrary {
public:
    using Maker = RgbaImage (*)();
    /// Makes `name` drawable by `make`; a name added again keeps its first painter. Start-up only.
    static void add(std::string name, Maker make);
    /// True for a name the library can draw. Safe on any thread.
    static bool has(std::string_view name);
    /// The picture (made on first use), or nullptr for an unknown name. Main loop only.
    static const RgbaImage* find(std::string_view name);
    /// Every name, in the order they were added.
    static std::vector<std::string_view> names();
};

} // namespace nj
