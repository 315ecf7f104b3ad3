// Reads scenes and object templates from JSON in content/ and builds them into objects.
//
// content/build.json      { "scenes": ["Splash", "Casel", ...] }   index 0 first
// content/scenes/NAME.json
//   { "name": "Casel",                          // optional, defaults to NAME
//     "include": ["Shared/GameShell"],          // templates added as root objects, in order
//     "environment": { ... },                   // scene-wide settings read by engine modules
//     "objects": [ OBJECT, ... ] }
// content/templates/PATH.json                   // one OBJECT
//
// OBJECT:
//   { "id": "level-play",            // target of "#level-play" references
//     "name": "LevelPlay", "tag": "Player", "active": false,
//     "position": [x, y, z], "rotation": [x, y, z] (Euler degrees) or {"x","y","z","w"},
//     "scale": [x, y, z],
//     "components": [ { "type": "GameManager", "enabled": true, "fields": { ... } } ],
//     "children": [ OBJECT, ... ],
//     "template": "Trucks/Hollisk",  // build this template here; the keys above override it
//     "overrides": { "CarController": { fields }, "Body/Wheel:WheelRotator": { fields } } }
//
// References "#id" are looked up in the file that makes them, then in the files that include
// it; ids of an included template are visible to the including file unless two of them clash.
// Any fault (bad JSON, unknown key, type, field or action, a reference that names nothing, a
// value of the wrong type) throws SceneError "FILE: PATH: message".
#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneManager.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace nj {

class SceneReader : public SceneSource {
public:
    /// Reads content/build.json from the content roots; throws SceneError when it is broken.
    SceneReader();

    const std::vector<std::string>& buildOrder() const override { return buildOrder_; }
    std::unique_ptr<Scene> buildScene(const std::string& name, int buildIndex) override;
    std::unique_ptr<SceneObject> buildTemplate(std::string_view path) override;

    /// Builds a scene from JSON text (tests); `file` names it in error lines.
    std::unique_ptr<Scene> buildSceneFromText(const std::string& text, const std::string& file, int buildIndex = -1);

    /// Parses a content file once and keeps it (templates are built many times).
    const nlohmann::json& document(const std::string& resourcePath);

private:
    std::vector<std::string> buildOrder_;
    std::mutex cacheMutex_;
    std::map<std::string, nlohmann::json, std::less<>> cache_;
};

/// Parses JSON text; a syntax error throws SceneError naming the file and where it is.
nlohmann::json parseContentJson(const std::string& text, const std::string& file);

} // namespace nj
