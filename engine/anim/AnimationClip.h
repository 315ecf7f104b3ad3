// AnimationClip: keyframed tracks on an object and its children, read from JSON in content/
// ("Animations/CoinPulse" is content/Animations/CoinPulse.json):
//
//   { "name": "lowCoinAnim", "length": 0.6, "loop": false,
//     "tracks": [
//       { "property": "scale", "keys": [[0, [1, 1, 1]], [0.15, [1.25, 1.25, 1]], [0.6, [1, 1, 1]]] },
//       { "path": "Price", "property": "color", "ease": "smooth",
//         "keys": [[0, "#ffffff"], [0.3, "#ff4040"], [0.6, "#ffffff"]] },
//       { "path": "Glow", "property": "active", "keys": [[0, true], [0.5, false]] } ],
//     "events": [ { "time": 0.5, "call": "SpawnCoins" } ] }
//
// Properties: position, scale, rotation (Euler degrees), each whole or one axis (".x", ".y",
// ".z"); color (of the object's Image or Text) or color.a; active (stepped). Keys are
// [seconds, value] in time order. "ease" is "linear" (default), "smooth" or "step". An event
// calls the named action on every component of the animated object that has it.
#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace nj {

class SceneObject;

struct AnimationTrack {
    enum class Property { Position, Scale, Rotation, Tint, Active } property = Property::Position;
    int component = -1; ///< -1 whole value; 0..3 one of x, y, z (or a for colour)
    enum class Ease { Linear, Smooth, Step } ease = Ease::Linear;
    std::string path;         ///< child path from the animated object; "" is the object itself
    std::vector<float> times; ///< seconds, ascending
    std::vector<Vec4> values; ///< one per time; unused components are 0

    Vec4 sample(float t) const;
    /// Writes the sampled value at `t` into `target`.
    void apply(SceneObject& target, float t) const;
};

struct AnimationEvent {
    float time = 0;     ///< seconds into the clip, 0..length
    std::string action; ///< action name, called on every component of the animated object that has it
    ActionArg arg;
};

class AnimationClip {
public:
    std::string name; ///< the state name Animator::Play uses
    float length = 0; ///< seconds, >= the last key
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events; ///< by time

    /// Reads a clip; throws SceneError naming `file` and the JSON path on any fault.
    static AnimationClip fromJson(const nlohmann::json& j, const std::string& file);
    /// The shared clip of a resource path (cached); throws SceneError when missing or broken.
    static std::shared_ptr<const AnimationClip> load(const std::string& resourcePath);
};

/// A designer field naming a clip by resource path; the scene load fails on a broken clip.
struct AnimationClipRef {
    std::string path;
    std::shared_ptr<const AnimationClip> clip;
};

template <> struct FieldCodec<AnimationClipRef> {
    static void read(const nlohmann::json& j, AnimationClipRef& out, FieldContext& ctx);
    static nlohmann::json write(const AnimationClipRef& v) { return v.path; }
};

} // namespace nj
