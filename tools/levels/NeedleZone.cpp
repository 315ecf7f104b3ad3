/*
 * Sorts a needle's z into zones by its size alone, so both sides of the swing count alike: -0.25
 * is still centre, while 0.7 is already outer. needleZ() reads that z from a scene.
 */
#include "tools/levels/NeedleZone.h"

#include "engine/core/Scene.h"

#include <cmath>

namespace nj {

NeedleZone needleZone(float z) {
    const float size = std::abs(z);
    if (size <= centreZoneLimit) return NeedleZone::Centre;
    return size < outerZoneLimit ? NeedleZone::OffCentre : NeedleZone::Outer;
}

const char* zoneName(NeedleZone zone) {
    switch (zone) {
    case NeedleZone::Centre: return "centre";
    case NeedleZone::OffCentre: return "off-centre";
    case NeedleZone::Outer: return "outer";
    }
    return "?";
}

std::optional<float> needleZ(const Scene& scene, std::string_view needle) {
    const SceneObject* pin = scene.find(needle);
    if (!pin) return std::nullopt;
    return pin->transform().rotation().z;
}

} // namespace nj
