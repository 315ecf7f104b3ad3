// Sprite: a picture an Image shows, by name. Names are the game's procedural sprites ("coin",
// "gear", "play", ...; SpriteLibrary lists them); an empty name is no sprite. A scene naming an
// unknown sprite fails to load, naming the field.
#pragma once

#include "engine/core/FieldCodec.h"

#include <memory>
#include <string>

namespace nj {

struct RgbaImage;

struct Sprite {
    std::string name;
    /// A picture made at run time (a downloaded banner); shown instead of `name` when set.
    std::shared_ptr<const RgbaImage> picture;
    /// The picture, or nullptr for no sprite.
    const RgbaImage* image() const;
    /// A sprite of the whole of a run-time picture.
    static Sprite fromImage(RgbaImage image);
    bool operator==(const Sprite&) const = default;
};

template <> struct FieldCodec<Sprite> {
    static void read(const nlohmann::json& j, Sprite& out, FieldContext& ctx);
    static nlohmann::json write(const Sprite& v) { return v.name; }
};

} // namespace nj
