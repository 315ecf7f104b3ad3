// The launch test: how good a gas press is, from where the speed-meter needle points at that
// moment. The needle swings about its z axis; straight up is 0 degrees.
//
//   centre  |angle| <= 28.955 degrees  the full launch: the truck clears the jump
//   weak    |angle| <  88.854 degrees  the press counts but the launch misses the landing
//   outer   beyond                      the press is not counted; the player may press again
//
// A pure function of the angle, so the zones can be tuned and tested without a scene. The label
// the press shows is worked out here too: the zone and how many milliseconds the press came
// before or after the needle stood upright, so a player learns which way to correct.
#pragma once

#include "engine/core/Math.h"

#include <string>

namespace nj {

enum class LaunchZone { Centre, Weak, Outer };

/// The zone of a press with the needle at `angleDegrees` (signed, either side of upright). The
/// limits are those of the rotation's z, 0.25 and 0.7, turned into angles by needleAngleDegrees
/// itself: the level checker plans its presses by z, and a rounded limit (28.96 degrees) would
/// leave a sliver of needle angles the two read differently.
LaunchZone rateLaunch(float angleDegrees);

/// How far from upright a press at `angleDegrees` came, as a share of the centre's half width:
/// 0 upright, 1 at GO's edge, more beyond it (either side alike; NaN for a NaN angle).
float shareOfCentre(float angleDegrees);

/// The needle's signed angle about z, degrees in [-180, 180], from its world rotation. The
/// needle turns about z alone, so the rotation's z is the sine of half the angle.
float needleAngleDegrees(const Quat& rotation);

/// How long before (negative) or after (positive) the needle's upright moment a press came, in
/// ms, from its angle and how fast it turned then (degrees a second); NaN for a needle at rest.
float msFromUpright(float angleDegrees, float turnRateDegreesPerSecond);

/// The press label: "GO +12 ms" in the centre, "WEAK: LATE +85 ms" (or EARLY) off-centre,
/// "TOO EARLY" or "TOO LATE" for a press that is not counted; "" for a needle at rest.
std::string pressLabel(LaunchZone zone, float msFromUpright);

} // namespace nj
