// RenderSettings: the scene-wide look: the sky material, the sun, ambient light and fog. Read
// from the scene file's "environment" the first time the scene asks; game code switches the sky
// (levels 0..14 use SkyBox1, later levels SkyBox2):
//
//   RenderSettings::of(*scene()).setSky(SkyBox2);
//
//   "environment": {
//     "sky": "SkyBox1",                      // a material name or an inline material
//     "sun": { "direction": [-0.4, -0.8, 0.45], "color": "#fff1d6", "intensity": 1.1 },
//     "ambient": { "sky": "#a9c4e0", "ground": "#6f6a5c" },   // or one colour
//     "fog": { "color": "#cfe6f7", "start": 80, "end": 600 }  // or false; colour defaults to the horizon
//   }
// A broken environment is logged with the scene's name and the JSON path; defaults stand in.
#pragma once

#include "engine/core/Scene.h"
#include "engine/render/Material.h"

namespace nj {

struct SunLight {
    Vec3 direction{-0.45f, -0.75f, 0.48f}; ///< the way the light travels, world space (normalised on use)
    Color color{1.0f, 0.95f, 0.85f, 1};
    float intensity = 0.95f; ///< 0..8
};

struct Fog {
    bool on = true;
    Color color{0.8f, 0.9f, 1.0f, 1};
    bool colorFromSky = true; ///< colour follows the sky's horizon
    float start = 90;         ///< metres from the camera, >= 0
    float end = 700;          ///< metres, > start
};

class RenderSettings : public SceneService {
public:
    explicit RenderSettings(Scene& scene);
    static RenderSettings& of(Scene& scene) { return scene.service<RenderSettings>(); }

    const MaterialPtr& sky() const { return sky_; }
    /// nullptr keeps the default sky.
    void setSky(MaterialPtr sky);

    SunLight sun;
    Color ambientSky{0.50f, 0.56f, 0.66f, 1};
    Color ambientGround{0.30f, 0.28f, 0.26f, 1};
    Fog fog;

    /// The sky drawn: the set one, or the built-in default.
    const Material& skyOrDefault() const;
    Color fogColor() const { return fog.colorFromSky ? skyOrDefault().sky.horizon : fog.color; }

private:
    void read(const nlohmann::json& env, const std::string& file);
    MaterialPtr sky_;
};

} // namespace nj
