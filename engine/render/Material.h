// Material: how a surface looks: a colour, an optional texture with its "_MainTex" offset and
// scale, a highlight, and for the sky its gradient. Materials named by path in scene files are
// shared by every renderer that names them; MeshRenderer::material() hands out an object's own
// copy, so scrolling one object's texture leaves the others alone.
//
// Material file (content/Materials/Red.json) or inline in a scene:
//   { "color": "#d94a3a", "texture": "Road.png", "offset": [0, 0], "scale": [4, 1],
//     "shading": "lit" | "unlit" | "sky", "specular": 0.4, "gloss": 48, "emission": "#000000",
//     "transparent": false,
//     "sky": { "top": "#2d6fd6", "horizon": "#bfe3ff", "ground": "#7a8a6a", "sunSize": 0.04, "sunGlow": 1,
//              "clouds": 0.6 } }
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <string_view>

namespace nj {

enum class Shading { Lit, Unlit, Sky };

/// The sky's look; the sun's direction and colour come from the scene's light.
struct SkyLook {
    Color top{0.18f, 0.44f, 0.84f, 1};    ///< straight up
    Color horizon{0.75f, 0.89f, 1.0f, 1}; ///< at eye level
    Color ground{0.48f, 0.54f, 0.42f, 1}; ///< below the horizon
    float sunSize = 0.035f;               ///< angular radius of the disc, radians, 0..0.3
    float sunGlow = 1.0f;                 ///< strength of the halo around the sun, 0..4
    float clouds = 0.6f;                  ///< cloud cover overhead, 0..1

    /// One colour all round (no gradient, sun or clouds): drawn by clearing the frame to it.
    bool flat() const { return top == horizon && horizon == ground && sunSize == 0 && sunGlow == 0 && clouds == 0; }
};

class Material {
public:
    static constexpr std::string_view mainTexture = "_MainTex";

    std::shared_ptr<Material> clone() const;

    std::string name = "Material";
    std::string file; ///< the content file it came from; "" for inline materials and copies
    Shading shading = Shading::Lit;
    Color color{1, 1, 1, 1};  ///< multiplies the texture; alpha < 1 draws blended when transparent
    TexturePtr texture;       ///< nullptr: plain colour
    float specular = 0.25f;   ///< highlight strength, 0..1
    float gloss = 32;         ///< highlight tightness (Blinn-Phong exponent), 1..512
    Vec3 emission{0, 0, 0};   ///< light the surface gives off, added after lighting
    bool transparent = false; ///< blended, drawn after opaque surfaces, back to front
    SkyLook sky;              ///< used when shading is Sky

    /// Texture offset and scale by property name; only "_MainTex" exists (others log once and
    /// read as offset 0, scale 1).
    void setTextureOffset(std::string_view property, Vec2 offset);
    Vec2 textureOffset(std::string_view property = mainTexture) const;
    void setTextureScale(std::string_view property, Vec2 scale);
    Vec2 textureScale(std::string_view property = mainTexture) const;
    void setMainTextureOffset(Vec2 offset) { offset_ = offset; }
    Vec2 mainTextureOffset() const { return offset_; }
    void setMainTextureScale(Vec2 scale) { scale_ = scale; }
    Vec2 mainTextureScale() const { return scale_; }

private:
    bool known(std::string_view property) const;
    Vec2 offset_{0, 0};
    Vec2 scale_{1, 1};
};

using MaterialPtr = std::shared_ptr<Material>;

} // namespace nj
