// The zones of the speed-meter needle, from the z of its world rotation (a unit quaternion):
// centre |z| <= 0.25 (about ±29°), off-centre up to 0.7 (about ±89°), outer beyond. The checker
// and the autoplay player choose their press moments by them; the game's own test of the press
// decides the launch.
#pragma once

#include <optional>
#include <string_view>

namespace nj {

class Scene;

enum class NeedleZone { Centre, OffCentre, Outer };

inline constexpr float centreZoneLimit = 0.25f; ///< |z| up to this is the centre (limit included)
inline constexpr float outerZoneLimit = 0.7f;   ///< |z| from this on is the outer zone

NeedleZone needleZone(float z);
const char* zoneName(NeedleZone zone);

/// The z of the world rotation of the active object named `needle`, if there is one.
std::optional<float> needleZ(const Scene& scene, std::string_view needle);

} // namespace nj
