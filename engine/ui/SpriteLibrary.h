// SpriteLibrary: the game's pictures for the UI, drawn in code from signed-distance shapes so
// they stay crisp at any size: the coin (full colour) and white icons that an Image tints
// (gear, play, lock, close, check, plus, music, speaker, vibrate, gift, video, star, home, truck,
// back), plus soft "glow" and "rays" backdrops. Each is made once, on first use.
#pragma once

#include <string_view>
#include <vector>

namespace nj {

struct RgbaImage;

class SpriteLibrary {
public:
    /// True for a name the library can draw. Safe on any thread.
    static bool has(std::string_view name);
    /// The picture (made on first use), or nullptr for an unknown name. Main loop only.
    static const RgbaImage* find(std::string_view name);
    static std::vector<std::string_view> names();
};

} // namespace nj
