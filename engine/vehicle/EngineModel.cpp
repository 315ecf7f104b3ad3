/*
 * Works out drive torque as a product of peak torque, curve share, gear ratio, throttle and
 * limiter, so a zero in one of them cuts the drive. The codec at the end reads and writes the same
 * fields as scene JSON.
 */
#include "engine/vehicle/EngineModel.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace nj {

// The sign is dropped, so wheels rolling backwards turn the engine too. With the defaults 200
// wheel rpm gives 1800, while 50 would give 450 and is held at 900.
float EngineModel::engineRpm(float wheelRpm) const { return std::max(idleRpm, std::abs(wheelRpm) * gearRatio); }

// Below the first point the first share holds, past the last point the last one does. On the
// default curve 2150 rpm lies halfway between 1500 and 2800, so the share is 0.95.
float EngineModel::torqueShare(float rpm) const {
    if (rpm >= redlineRpm || torqueCurve.empty()) return 0;
    if (rpm <= torqueCurve.front().x) return std::clamp(torqueCurve.front().y, 0.0f, 1.0f);
    for (std::size_t i = 1; i < torqueCurve.size(); ++i) {
        const Vec2 a = torqueCurve[i - 1], b = torqueCurve[i];
        if (rpm <= b.x) {
            const float t = b.x > a.x ? (rpm - a.x) / (b.x - a.x) : 1.0f;
            return std::clamp(a.y + (b.y - a.y) * t, 0.0f, 1.0f);
        }
    }
    return std::clamp(torqueCurve.back().y, 0.0f, 1.0f);
}

float EngineModel::wheelTorque(float throttle, float wheelRpm, float forwardSpeed) const {
    const float open = std::clamp(throttle, 0.0f, 1.0f);
    if (open == 0) return 0;
    // The limiter: full drive up to 90 % of top speed, none at top speed and above.
    const float fade = 0.1f * topSpeed;
    // With a top speed of 14 the fade is 1.4 wide, so 13.3 m/s leaves half the drive. Rolling
    // backwards clamps to full drive.
    const float limiter = fade > 0 ? std::clamp((topSpeed - forwardSpeed) / fade, 0.0f, 1.0f) : 0.0f;
    // At rest on full throttle the defaults give 900 rpm, a share of 0.82 and 420 * 0.82 * 9,
    // about 3100 N m.
    return maxTorque * torqueShare(engineRpm(wheelRpm)) * gearRatio * open * limiter;
}

namespace {

template <typename F> void readKey(const nlohmann::json& j, const char* key, F& out, FieldContext& ctx) {
    if (!j.contains(key)) return;
    FieldPath at(ctx, key);
    FieldCodec<F>::read(j[key], out, ctx);
}

} // namespace

void FieldCodec<EngineModel>::read(const nlohmann::json& j, EngineModel& out, FieldContext& ctx) {
    if (!j.is_object()) ctx.fail("expected an object");
    static const char* const keys[] = {"maxTorque", "idleRpm", "redlineRpm", "gearRatio", "topSpeed", "torqueCurve"};
    // Unknown keys are refused so that a misspelt one doesn't silently leave its default in place.
    for (const auto& [key, value] : j.items())
        if (std::find(std::begin(keys), std::end(keys), key) == std::end(keys)) {
            std::string message = "unknown engine key \"";
            message += key;
            message += '"';
            ctx.fail(message);
        }
    readKey(j, "maxTorque", out.maxTorque, ctx);
    readKey(j, "idleRpm", out.idleRpm, ctx);
    readKey(j, "redlineRpm", out.redlineRpm, ctx);
    readKey(j, "gearRatio", out.gearRatio, ctx);
    readKey(j, "topSpeed", out.topSpeed, ctx);
    readKey(j, "torqueCurve", out.torqueCurve, ctx);
    // Checked after all keys are read, because a given value may clash with a default: a redline
    // of 800 alone fails against the default idle of 900.
    if (out.maxTorque <= 0 || out.idleRpm <= 0 || out.redlineRpm <= out.idleRpm || out.gearRatio <= 0 ||
        out.topSpeed <= 0)
        ctx.fail("engine values out of range");
}

nlohmann::json FieldCodec<EngineModel>::write(const EngineModel& v) {
    return {{"maxTorque", v.maxTorque},   {"idleRpm", v.idleRpm},
            {"redlineRpm", v.redlineRpm}, {"gearRatio", v.gearRatio},
            {"topSpeed", v.topSpeed},     {"torqueCurve", FieldCodec<std::vector<Vec2>>::write(v.torqueCurve)}};
}

} // namespace nj
