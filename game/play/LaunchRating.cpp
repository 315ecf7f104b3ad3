#include "game/play/LaunchRating.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nj {

namespace {

float angleOfZ(float z) { return glm::degrees(2 * std::asin(std::clamp(z, -1.0f, 1.0f))); }

const float centreLimitDegrees = angleOfZ(0.25f); ///< widest |angle| of a centred press, about 28.955
const float outerLimitDegrees = angleOfZ(0.7f);   ///< |angle| from which a press is not counted, about 88.854

} // namespace

LaunchZone rateLaunch(float angleDegrees) {
    const float off = std::fabs(angleDegrees);
    if (off <= centreLimitDegrees) return LaunchZone::Centre;
    if (off < outerLimitDegrees) return LaunchZone::Weak;
    return LaunchZone::Outer; // also a NaN angle: a broken needle launches nothing
}

float shareOfCentre(float angleDegrees) { return std::fabs(angleDegrees) / centreLimitDegrees; }

float needleAngleDegrees(const Quat& rotation) { return angleOfZ(rotation.z); }

float msFromUpright(float angleDegrees, float turnRateDegreesPerSecond) {
    if (!(std::fabs(turnRateDegreesPerSecond) > 0)) return std::numeric_limits<float>::quiet_NaN();
    // Turning towards upright (angle and rate of opposite signs) the needle gets there later:
    // the press was early.
    return 1000 * angleDegrees / turnRateDegreesPerSecond;
}

std::string pressLabel(LaunchZone zone, float msFromUpright) {
    if (std::isnan(msFromUpright)) return "";
    const long ms = std::lround(msFromUpright);
    const bool late = ms >= 0;
    const std::string offset = (late ? "+" : "") + std::to_string(ms) + " ms";
    switch (zone) {
    case LaunchZone::Centre: return "GO " + offset;
    case LaunchZone::Weak: return std::string("WEAK: ") + (late ? "LATE " : "EARLY ") + offset;
    case LaunchZone::Outer: break;
    }
    return late ? "TOO LATE" : "TOO EARLY";
}

} // namespace nj
