// How scene files name meshes, materials and textures in designer fields:
//   "mesh": "Truck"  or  "Meshes/Truck.json"  or  {"primitive": "box", "size": [2, 1, 4]}
//   "material": "Red" or "Materials/Red.json" or "Trucks/HolliskPaint" or inline {"color": "#d94a3a"}
//   "texture": "Road.png" or "Textures/Road.png" or a pattern {"pattern": "checker", ...} (TexturePatterns.h)
// File names live inside their folder (Meshes/, Materials/, Textures/); the folder may be left off.
//   null: none
#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace nj {

template <> struct FieldCodec<MeshPtr> {
    static void read(const nlohmann::json& j, MeshPtr& out, FieldContext& ctx);
    static nlohmann::json write(const MeshPtr& v);
};
template <> struct FieldCodec<MaterialPtr> {
    static void read(const nlohmann::json& j, MaterialPtr& out, FieldContext& ctx);
    static nlohmann::json write(const MaterialPtr& v);
};
template <> struct FieldCodec<TexturePtr> {
    static void read(const nlohmann::json& j, TexturePtr& out, FieldContext& ctx);
    static nlohmann::json write(const TexturePtr& v);
};

} // namespace nj
