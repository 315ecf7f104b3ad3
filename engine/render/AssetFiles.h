// Meshes and materials from content files, read once and shared by every scene that names them.
//
//   content/Meshes/Truck.json      { "positions": [x, y, z, ...], "normals": [...] (optional),
//                                    "uvs": [u, v, ...] (optional), "triangles": [i, j, k, ...] }
//                                  or a primitive: { "primitive": "box", "size": [2, 1, 4] }
//   content/Materials/Red.json     see Material.h
// Names are inside "Meshes/" or "Materials/" ("Trucks/HolliskPaint" is
// "Materials/Trucks/HolliskPaint.json"); the folder and ".json" may be left off.
// Faults throw SceneError naming the file and the JSON path. Safe from any thread.
#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <string>
#include <string_view>
#include <vector>

namespace nj {

/// Error paths for faults inside a content file or a scene's environment: throws SceneError
/// "FILE: PATH: message".
class AssetFileContext : public FieldContext {
public:
    explicit AssetFileContext(std::string file) : file_(std::move(file)) {}
    [[noreturn]] void fail(const std::string& message) override;
    void resolveObject(const std::string& reference, std::function<void(SceneObject&)> apply) override;
    void whenBuilt(std::function<void(SceneObject&, FieldContext&)> check) override;
    [[noreturn]] SceneObject& self() override;
    void push(const std::string& part) override;
    void pop() override;

private:
    std::string file_;
    std::vector<std::string> path_;
};

class AssetFiles {
public:
    static MeshPtr mesh(std::string_view name);
    static MaterialPtr material(std::string_view name);
    /// The shared mesh of a primitive description (same description, same mesh).
    static MeshPtr primitive(const nlohmann::json& description, FieldContext& ctx);

    /// Inline forms, as they appear in a scene file.
    static MeshPtr readMesh(const nlohmann::json& j, FieldContext& ctx);
    static void readMaterial(const nlohmann::json& j, Material& out, FieldContext& ctx);
    static nlohmann::json writeMaterial(const Material& m);
};

} // namespace nj
