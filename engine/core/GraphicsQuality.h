// GraphicsQuality: how rich a look the 3D scene is drawn with, as the player chose it (the stored
// "graphicsQuality", or `--quality` on the command line). "high" is the full look at the
// window's resolution; "medium" and "low" leave out what costs most for least and draw the 3D at
// a lower resolution; "auto" lets the renderer choose its 3D resolution, and at the floor of
// that its effects, from the measured frame time. The interface is drawn at the window's
// resolution whatever the level.
#pragma once

#include <optional>
#include <string_view>

namespace nj {

enum class GraphicsQuality { Auto, High, Medium, Low };

/// "auto", "high", "medium" or "low".
std::string_view graphicsQualityName(GraphicsQuality quality);
/// The level a name stands for (exactly one of the four above), or nothing.
std::optional<GraphicsQuality> parseGraphicsQuality(std::string_view name);

} // namespace nj
