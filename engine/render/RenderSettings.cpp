/*
 * Fills a scene's look from its environment JSON and supplies a built-in sky when none is set. The
 * constructor calls read() only for a non-empty environment; read() checks the keys of each
 * object, decodes the values through FieldCodec into a copy and assigns that copy back at the end.
 * A SceneError on the way is logged and the copy dropped.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Log.h"
#include "engine/render/AssetCodecs.h"
#include "engine/render/AssetFiles.h"

namespace nj {
namespace {

// Built on the first call and kept for the program's life, so skyOrDefault() can return a
// reference to it.
const Material& defaultSky() {
    static const Material m = [] {
        Material s;
        s.name = "default sky";
        s.shading = Shading::Sky;
        return s;
    }();
    return m;
}

// A missing key leaves `out` as it was, which is how defaults survive a partial environment.
template <typename T> void readKey(const nlohmann::json& j, const char* key, T& out, FieldContext& ctx) {
    if (!j.contains(key)) return;
    FieldPath at(ctx, key);
    FieldCodec<T>::read(j[key], out, ctx);
}

// Checks one level only; each nested object needs a call of its own.
void onlyKeys(const nlohmann::json& j, std::initializer_list<const char*> keys, FieldContext& ctx) {
    if (!j.is_object()) ctx.fail("expected an object");
    for (const auto& item : j.items())
        if (const std::string& key = item.key();
            std::none_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; }))
            ctx.fail("unknown key \"" + key + "\"");
}

} // namespace

RenderSettings::RenderSettings(Scene& scene) {
    if (!scene.environment().empty()) read(scene.environment(), "scene \"" + scene.name() + "\" environment");
}

void RenderSettings::setSky(MaterialPtr sky) { sky_ = std::move(sky); }

const Material& RenderSettings::skyOrDefault() const { return sky_ ? *sky_ : defaultSky(); }

void RenderSettings::read(const nlohmann::json& env, const std::string& file) {
    AssetFileContext ctx(file);
    // Parse into a copy so a fault halfway leaves the defaults whole.
    RenderSettings parsed = *this;
    try {
        onlyKeys(env, {"sky", "sun", "ambient", "fog"}, ctx);
        readKey(env, "sky", parsed.sky_, ctx);
        if (env.contains("sun")) {
            FieldPath at(ctx, "sun");
            const auto& s = env["sun"];
            onlyKeys(s, {"direction", "color", "intensity"}, ctx);
            readKey(s, "direction", parsed.sun.direction, ctx);
            readKey(s, "color", parsed.sun.color, ctx);
            readKey(s, "intensity", parsed.sun.intensity, ctx);
            // The direction is normalised on use, which a zero vector would not survive.
            if (glm::length(parsed.sun.direction) < 1e-6f) ctx.fail("\"direction\" must not be zero");
        }
        if (env.contains("ambient")) {
            FieldPath at(ctx, "ambient");
            const auto& a = env["ambient"];
            if (a.is_object()) {
                onlyKeys(a, {"sky", "ground"}, ctx);
                readKey(a, "sky", parsed.ambientSky, ctx);
                readKey(a, "ground", parsed.ambientGround, ctx);
            } else {
                FieldCodec<Vec4>::read(a, parsed.ambientSky, ctx);
                // A single colour lights from above and below alike.
                parsed.ambientGround = parsed.ambientSky;
            }
        }
        if (env.contains("fog")) {
            FieldPath at(ctx, "fog");
            const auto& f = env["fog"];
            if (f.is_boolean()) {
                parsed.fog.on = f.get<bool>();
            } else {
                onlyKeys(f, {"color", "start", "end"}, ctx);
                // Naming a colour stops fogColor() from following the sky's horizon.
                if (f.contains("color")) parsed.fog.colorFromSky = false;
                readKey(f, "color", parsed.fog.color, ctx);
                readKey(f, "start", parsed.fog.start, ctx);
                readKey(f, "end", parsed.fog.end, ctx);
                // Checked after both reads, since one alone is measured against the other's
                // default: a start of 800 fails against the default end of 700.
                if (parsed.fog.start < 0 || parsed.fog.end <= parsed.fog.start) ctx.fail("needs 0 <= start < end");
            }
        }
    } catch (const SceneError& e) {
        Log::error(e.what(), " (the default look is used)");
        return;
    }
    *this = parsed;
}

} // namespace nj
