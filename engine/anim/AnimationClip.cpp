/*
 * Turns clip JSON into keyframe tracks and timed events, samples the tracks and writes the values
 * into scene objects. A clip field loads its clip through a process-wide cache; on a miss the file
 * is parsed and fromJson reads each track, then the events, then the length. Sampling repeats none
 * of the reader's checks: it relies on a track having at least one key, one value per time, and
 * times that never go down. A loaded clip is shared as const, so its users hold the same data.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/core/Content.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace nj {
namespace {

// Where the reading stands, for error messages. The file name is only referenced, so a Reader must
// not outlive that string; the path is its own copy, which lets a nested Reader extend it.
struct Reader {
    const std::string& file;
    std::string path;
    [[noreturn]] void fail(const std::string& why) const { throw SceneError(file, path, why); }
};

// One spelling a track's "property" may have. The component is the index into the Vec4 key value,
// or -1 for the whole value, so "color.a" is 3.
struct PropertyName {
    const char* name;
    AnimationTrack::Property property;
    int component;
};
// clang-format off
const PropertyName propertyNames[] = {
    {"position", AnimationTrack::Property::Position, -1}, {"position.x", AnimationTrack::Property::Position, 0},
    {"position.y", AnimationTrack::Property::Position, 1}, {"position.z", AnimationTrack::Property::Position, 2},
    {"scale", AnimationTrack::Property::Scale, -1},        {"scale.x", AnimationTrack::Property::Scale, 0},
    {"scale.y", AnimationTrack::Property::Scale, 1},       {"scale.z", AnimationTrack::Property::Scale, 2},
    {"rotation", AnimationTrack::Property::Rotation, -1},  {"rotation.x", AnimationTrack::Property::Rotation, 0},
    {"rotation.y", AnimationTrack::Property::Rotation, 1}, {"rotation.z", AnimationTrack::Property::Rotation, 2},
    {"color", AnimationTrack::Property::Tint, -1},        {"color.a", AnimationTrack::Property::Tint, 3},
    {"active", AnimationTrack::Property::Active, 0},
};
// clang-format on

float number(const nlohmann::json& j, const Reader& r) {
    // Finiteness is tested on the float, because a JSON number such as 1e39 is a valid double but
    // too large for a float.
    if (!j.is_number() || !std::isfinite(j.get<float>())) r.fail("expected a number");
    return j.get<float>();
}

// Reads one key value in the shape the track's property calls for, so property and component must
// already be set. Active comes first: its component is 0, and the single-axis case below would
// demand a number.
Vec4 readValue(const nlohmann::json& j, const AnimationTrack& t, const Reader& r) {
    if (t.property == AnimationTrack::Property::Active) {
        if (!j.is_boolean()) r.fail("expected true or false");
        return Vec4(j.get<bool>() ? 1.0f : 0.0f, 0, 0, 0);
    }
    // A single number goes into its own slot and the others stay 0: 1.5 for "scale.y" gives (0,
    // 1.5, 0, 0). AnimationTrack::apply reads the same slot back.
    if (t.component >= 0)
        return Vec4(0) + Vec4(t.component == 0, t.component == 1, t.component == 2, t.component == 3) * number(j, r);
    if (t.property == AnimationTrack::Property::Tint) {
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
                r.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
            // Alpha starts at 1, so a colour given without it is opaque.
            Vec4 c(0, 0, 0, 1);
            // Digit pairs start at 1, 3, 5 and 7, and i / 2 maps them to components 0 to 3.
            // "#ff4040" gives about (1, 0.25, 0.25, 1).
            for (std::size_t i = 1; i + 1 < s.size(); i += 2) {
                const auto digits = s.substr(i, 2);
                // std::stoi stops quietly at the first bad character, reading "4g" as 4, and
                // accepts a sign, so both digits are checked beforehand.
                if (digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
                    r.fail("bad colour digits");
                c[static_cast<int>(i / 2)] = static_cast<float>(std::stoi(digits, nullptr, 16)) / 255.0f;
            }
            return c;
        }
        if (!j.is_array() || (j.size() != 3 && j.size() != 4)) r.fail("expected a colour [r, g, b, a]");
        Vec4 c(0, 0, 0, 1);
        for (std::size_t i = 0; i < j.size(); ++i) c[static_cast<int>(i)] = number(j[i], r);
        return c;
    }
    if (!j.is_array() || j.size() != 3) r.fail("expected [x, y, z]");
    return Vec4(number(j[0], r), number(j[1], r), number(j[2], r), 0);
}

// Builds one track, failing on the first fault. Unknown members are refused, so a misspelt "ease"
// is reported instead of silently leaving the default.
AnimationTrack readTrack(const nlohmann::json& j, Reader r) {
    if (!j.is_object()) r.fail("expected a track object");
    AnimationTrack t;
    for (const auto& [key, value] : j.items())
        if (key != "path" && key != "property" && key != "keys" && key != "ease")
            r.fail("unknown member \"" + key + "\"");
    if (j.contains("path")) {
        if (!j["path"].is_string()) r.fail("path: expected a child path");
        t.path = j["path"].get<std::string>();
    }
    // A property that is not a string would make the JSON library's own error, which names
    // neither the file nor the track.
    if (j.contains("property") && !j["property"].is_string())
        r.fail("property: expected a property name such as \"position\", \"scale.x\", \"color\" or \"active\"");
    // A missing property becomes "", which matches no table entry and fails below like an unknown
    // name.
    const std::string prop = j.value("property", std::string());
    const auto* p = std::find_if(std::begin(propertyNames), std::end(propertyNames),
                                 [&](const PropertyName& n) { return prop == n.name; });
    if (p == std::end(propertyNames)) r.fail("property: unknown property \"" + prop + "\"");
    t.property = p->property;
    t.component = p->component;
    // Set before "ease" is read, so this is only the default. With an explicit "linear", keys true
    // at 0 and false at 0.5 switch at 0.25, where the mixed value reaches apply's 0.5 threshold.
    if (t.property == AnimationTrack::Property::Active) t.ease = AnimationTrack::Ease::Step;
    if (j.contains("ease")) {
        // An ease that is not a string becomes "" and ends in the same failure as an unknown word.
        const std::string e = j["ease"].is_string() ? j["ease"].get<std::string>() : "";
        if (e == "linear")
            t.ease = AnimationTrack::Ease::Linear;
        else if (e == "smooth")
            t.ease = AnimationTrack::Ease::Smooth;
        else if (e == "step")
            t.ease = AnimationTrack::Ease::Step;
        else
            r.fail("ease: expected \"linear\", \"smooth\" or \"step\"");
    }
    // An empty list is refused because sample() and fromJson read the first or last key without
    // checking.
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
        r.fail("keys: expected [[seconds, value], ...]");
    const auto& keys = j["keys"];
    for (std::size_t i = 0; i < keys.size(); ++i) {
        Reader at{r.file, r.path + ".keys[" + std::to_string(i) + "]"};
        if (!keys[i].is_array() || keys[i].size() != 2) at.fail("expected [seconds, value]");
        const float time = number(keys[i][0], at);
        // Equal times are allowed and make a jump: at that instant sample() moves from the earlier
        // key's value to the later one's.
        if (time < 0 || (!t.times.empty() && time < t.times.back()))
            at.fail("key times must be 0 or more and in order");
        t.times.push_back(time);
        t.values.push_back(readValue(keys[i][1], t, at));
    }
    return t;
}

} // namespace

// Holds the first value before the first key and the last value after the last one. These two
// exits also keep next within 1..size-1, so both neighbours exist.
Vec4 AnimationTrack::sample(float t) const {
    if (t <= times.front()) return values.front();
    if (t >= times.back()) return values.back();
    // upper_bound finds the first key later than t. With keys at 0, 0.15 and 0.6, t = 0.3 gives
    // next 2 and prev 1, and f = 0.15 / 0.45, a third of the way.
    const auto next = static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
    const std::size_t prev = next - 1;
    if (ease == Ease::Step) return values[prev];
    const float span = times[next] - times[prev];
    float f = span > 0 ? (t - times[prev]) / span : 1;
    // Eases in and out with the ends unchanged: 0.25 becomes about 0.156, and 0.5 stays 0.5.
    if (ease == Ease::Smooth) f = f * f * (3 - 2 * f);
    return glm::mix(values[prev], values[next], f);
}

void AnimationTrack::apply(SceneObject& target, float t) const {
    const Vec4 v = sample(t);
    // A single-axis track replaces only its own axis and keeps the target's other two, so separate
    // "scale.x" and "scale.y" tracks can drive one object together.
    auto blend3 = [this, &v](Vec3 current) {
        if (component < 0) return Vec3(v);
        current[component] = v[component];
        return current;
    };
    Transform& tf = target.transform();
    switch (property) {
    case Property::Position: tf.setLocalPosition(blend3(tf.localPosition())); break;
    case Property::Scale: tf.setLocalScale(blend3(tf.localScale())); break;
    // A whole rotation ignores the current angles, so a zero stands in for reading them. Keys are
    // mixed as plain degrees: 350 to 10 turns back through 180, not forward through 0.
    case Property::Rotation: tf.setLocalEulerAngles(blend3(component < 0 ? Vec3(0) : tf.localEulerAngles())); break;
    case Property::Tint:
        // A target without a Graphic is left as it is.
        if (Graphic* g = target.getComponent<Graphic>()) {
            if (component < 0)
                g->color = v;
            else
                g->color[component] = v[component];
        }
        break;
    case Property::Active:
        // Calls setActive only when the state differs, so applying the track every frame does not
        // repeat the call.
        if (target.activeSelf() != (v.x > 0.5f)) target.setActive(v.x > 0.5f);
        break;
    }
}

// Checks and reads a whole clip. The length comes last because it is measured against the latest
// key or event.
AnimationClip AnimationClip::fromJson(const nlohmann::json& j, const std::string& file) {
    Reader r{file, "clip"};
    if (!j.is_object()) r.fail("expected a clip object");
    for (const auto& [key, value] : j.items())
        if (key != "name" && key != "length" && key != "loop" && key != "tracks" && key != "events")
            Reader{file, key}.fail("unknown member of a clip");
    AnimationClip c;
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
        Reader{file, "name"}.fail("a clip needs a name (its state name)");
    c.name = j["name"].get<std::string>();
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) Reader{file, "loop"}.fail("expected true or false");
        c.loop = j["loop"].get<bool>();
    }
    if (j.contains("tracks")) {
        if (!j["tracks"].is_array()) Reader{file, "tracks"}.fail("expected an array");
        for (std::size_t i = 0; i < j["tracks"].size(); ++i)
            c.tracks.push_back(readTrack(j["tracks"][i], {file, "tracks[" + std::to_string(i) + "]"}));
    }
    // back() is valid here because readTrack refuses a track without keys.
    float last = 0;
    for (const auto& t : c.tracks) last = std::max(last, t.times.back());
    if (j.contains("events")) {
        if (!j["events"].is_array()) Reader{file, "events"}.fail("expected an array");
        for (std::size_t i = 0; i < j["events"].size(); ++i) {
            const Reader at{file, "events[" + std::to_string(i) + "]"};
            const auto& e = j["events"][i];
            if (!e.is_object() || !e.contains("call") || !e["call"].is_string())
                at.fail("expected {\"time\", \"call\"}");
            AnimationEvent ev;
            // An event without a time fires at 0.
            ev.time = number(e.value("time", nlohmann::json(0)), at);
            if (ev.time < 0) at.fail("time must be 0 or more");
            ev.action = e["call"].get<std::string>();
            if (e.contains("arg")) {
                const auto& a = e["arg"];
                // The integer test must come first, since is_number also holds for integers: 5 is
                // passed as an int, 5.0 as a float.
                if (a.is_number_integer())
                    ev.arg = a.get<int>();
                else if (a.is_number())
                    ev.arg = a.get<float>();
                else if (a.is_string())
                    ev.arg = a.get<std::string>();
                else
                    at.fail("arg: expected a number or a string");
            }
            last = std::max(last, ev.time);
            c.events.push_back(std::move(ev));
        }
        // Events may be listed in any order, unlike keys. The stable sort keeps file order for
        // events at the same time.
        std::stable_sort(c.events.begin(), c.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    // Without a "length" the clip ends at its last key or event, or at 0 if it has neither. A
    // longer length adds a hold at the end; a shorter one would cut off keys or events, so it
    // fails.
    c.length = last;
    if (j.contains("length")) {
        c.length = number(j["length"], Reader{file, "length"});
        if (c.length < last) Reader{file, "length"}.fail("shorter than the last key or event");
    }
    return c;
}

// The lock is held through reading and parsing, so threads asking for the same clip parse it once.
// Entries are never dropped, so a file changed later is not read again.
std::shared_ptr<const AnimationClip> AnimationClip::load(const std::string& resourcePath) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> cache;
    std::lock_guard guard(mutex);
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    const std::string file = resourcePath + ".json";
    const auto found = Content::resolve(file);
    if (!found) throw SceneError(file + ": no such animation clip");
    std::ifstream in(*found);
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json j = parseContentJson(text.str(), file);
    auto clip = std::make_shared<const AnimationClip>(fromJson(j, file));
    // Reached only after a successful parse, so a failed load leaves no entry and the next call
    // tries again.
    cache.emplace(resourcePath, clip);
    return clip;
}

void FieldCodec<AnimationClipRef>::read(const nlohmann::json& j, AnimationClipRef& out, FieldContext& ctx) {
    if (!j.is_string()) ctx.fail("expected an animation clip path");
    out.path = j.get<std::string>();
    try {
        // A clip's own fault is passed on through the field's context, so it is reported as a
        // failure of this field.
        out.clip = AnimationClip::load(out.path);
    } catch (const SceneError& e) {
        ctx.fail(e.what());
    }
    // A track whose object is not there would animate nothing, silently: a needle that never moves.
    ctx.whenBuilt([clip = out.clip, path = out.path](SceneObject& self, FieldContext& at) {
        // The callback owns copies of the clip pointer and path, so it does not depend on the
        // field it came from. An empty track path means the object itself and needs no lookup.
        for (const AnimationTrack& track : clip->tracks)
            if (!track.path.empty() && !self.findChild(track.path))
                at.fail(path + ": track path \"" + track.path + "\" names no object under '" + self.name() + "'");
    });
}

} // namespace nj
