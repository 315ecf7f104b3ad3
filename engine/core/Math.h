// Vector and rotation types of the runtime, and its small arithmetic helpers. Metres, kilograms, seconds; y up, +z forward,
// +x right (a left-handed world). Rotations are quaternions (x, y, z, w).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace nj {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Color = glm::vec4; ///< r, g, b, a in 0..1

/// Rotation from Euler angles in degrees, applied z first, then x, then y.
Quat quatFromEuler(const Vec3& degrees);
/// Euler angles in degrees of a rotation, each in [0, 360), the inverse of quatFromEuler.
/// x comes back in [0, 90] or [270, 360): a spin about x past 90 degrees reads as
/// (180 - x, y + 180, z + 180).
Vec3 eulerFromQuat(const Quat& q);
/// Wraps an angle in degrees into [0, 360).
float wrapDegrees(float degrees);

/// a + b, held at the ends of int's range instead of wrapping (coin balances, level counters).
inline int saturatingAdd(int a, std::int64_t b) {
    return int(std::clamp<std::int64_t>(std::int64_t(a) + b, INT_MIN, INT_MAX));
}

} // namespace nj
