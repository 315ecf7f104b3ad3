// The launch test: how good a gas press is, from where the speed-meter needle points at that
// moment. The needle swings about its z axis; straight up is 0 degrees.
//
//   centre  |angle| <= 28.96 degrees   the full launch: the truck clears the jump
//   weak    |angle| <  88.85 degrees   the press counts but the launch misses the landing
//   outer   beyond                      the press is not counted; the player may press again
//
// A pure function of the angle, so the zones can be tuned and tested without a scene.
#pragma once

#include "engine/core/Math.h"

namespace nj {

enum class LaunchZone { Centre, Weak, Outer };

constexpr float centreLimitDegrees = 28.96f; ///< widest |angle| of a centred press, degrees
constexpr float outerLimitDegrees = 88.85f;  ///< |angle| from which a press is not counted, degrees

/// The zone of a press with the needle at `angleDegrees` (signed, either side of upright).
LaunchZone rateLaunch(float angleDegrees);

/// The needle's signed angle about z, degrees in [-180, 180], from its world rotation. The
/// needle turns about z alone, so the rotation's z is the sine of half the angle.
float needleAngleDegrees(const Quat& rotation);

} // namespace nj
