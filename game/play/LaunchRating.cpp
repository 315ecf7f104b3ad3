#include "game/play/LaunchRating.h"

#include <algorithm>
#include <cmath>

namespace nj {

LaunchZone rateLaunch(float angleDegrees) {
    const float off = std::fabs(angleDegrees);
    if (off <= centreLimitDegrees) return LaunchZone::Centre;
    if (off < outerLimitDegrees) return LaunchZone::Weak;
    return LaunchZone::Outer; // also a NaN angle: a broken needle launches nothing
}

float needleAngleDegrees(const Quat& rotation) {
    return glm::degrees(2 * std::asin(std::clamp(rotation.z, -1.0f, 1.0f)));
}

} // namespace nj
