// EngineModel: how much a truck's engine pulls. Engine speed follows the driven wheels through
// one fixed overall gear (no gearbox: trucks in this game only ever run up to a jump), never
// below idle; the torque at that speed comes from a curve of points and falls to nothing at the
// redline. A limiter fades the drive out over the last tenth below the top speed, which is
// where a truck on a flat road settles and cruises.
#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"

#include <vector>

namespace nj {

struct EngineModel {
    float maxTorque = 420;   ///< engine torque at the curve's peak, N m, > 0
    float idleRpm = 900;     ///< lowest engine speed, rpm, > 0
    float redlineRpm = 4800; ///< no torque at or above this, rpm, > idleRpm
    float gearRatio = 9;     ///< engine turns per wheel turn, > 0
    float topSpeed = 14;     ///< cruising speed on the flat, m/s, > 0
    /// (engine rpm, share of maxTorque 0..1), by rising rpm; between points the share is linear.
    std::vector<Vec2> torqueCurve{{0, 0.7f}, {1500, 0.9f}, {2800, 1.0f}, {4200, 0.8f}, {4800, 0}};

    /// Engine speed for the driven wheels' mean speed.
    float engineRpm(float wheelRpm) const;
    /// Share of maxTorque at an engine speed, 0..1.
    float torqueShare(float rpm) const;
    /// Torque to share among the driven wheels, N m, for a throttle 0..1 at a forward speed.
    float wheelTorque(float throttle, float wheelRpm, float forwardSpeed) const;
};

/// In a scene: "engine": { "maxTorque": 420, "topSpeed": 14, "torqueCurve": [[0, 0.7], ...] };
/// keys left out keep their defaults.
template <> struct FieldCodec<EngineModel> {
    static void read(const nlohmann::json& j, EngineModel& out, FieldContext& ctx);
    static nlohmann::json write(const EngineModel& v);
};

} // namespace nj
