// Reads scenes and object templates from JSON in the content folders and builds them into
// objects. This file keeps the build order and the cache of parsed template files;
// ObjectBuilder.h builds the objects, IdScopes.h resolves "#id" references.
//
// These are all the keys accepted; any other key is an error.
//
// content/build.json         { "scenes": ["Splash", "Casel", ...] }   scene names, index 0 first
// content/scenes/NAME.json   a SCENE; the scene is called NAME
// content/templates/PATH.json  one OBJECT, built wherever "template": "PATH" or instantiate() asks
//
// SCENE:
//   { "include": ["Shared/GameShell", ...],   // templates added as root objects, in this order, first
//     "environment": { ... },                 // scene-wide settings, read by engine modules (sky, fog)
//     "objects": [ OBJECT, ... ] }            // root objects, after the included ones
//
// OBJECT (every key optional):
//   { "template": "Trucks/Hollisk",   // start from this template; the keys below change the copy
//     "id": "level-play",             // what "#level-play" names (see IdScopes.h for who sees it)
//     "name": "LevelPlay", "tag": "Player", "active": false,
//     "position": [x, y, z], "scale": [x, y, z],
//     "rotation": [x, y, z] (Euler degrees) or {"x", "y", "z", "w"},
//     "components": [ COMPONENT, ... ],         // added after the template's
//     "children": [ OBJECT, ... ],              // added after the template's
//     "overrides": { "Type": { FIELDS }, "Child/Path:Type": { FIELDS } } }
//                                     // fields of the first component of that type on the
//                                     // object itself or on a child of the template
// COMPONENT:
//   { "type": "GameManager",          // a registered type (TypeRegistry.h); required
//     "enabled": true,
//     "fields": { FIELDS } }          // "name": value for the type's registered fields
//
// Field values are read by FieldCodec<T> (FieldCodec.h); a binding list by ActionBinding.h.
// Every fault (bad JSON, an unknown key, type, field or action, a value of the wrong type or
// outside its field's rules, a reference that names nothing) throws SceneError
// "FILE: JSON.path: message" and nothing of the build is kept.
#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneManager.h"

#include <filesystem>
#include <map>
#include <memory>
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

    /// A content file, parsed once for all the builds holding it at the time (a level builds its
    /// pieces' templates many times over) and let go when the last of them finishes: a scene
    /// built keeps no copy of its files. Safe from the background loading thread.
    std::shared_ptr<const nlohmann::json> document(const std::string& resourcePath);

private:
    std::vector<std::string> buildOrder_;
    std::mutex cacheMutex_;
    std::map<std::string, std::weak_ptr<const nlohmann::json>, std::less<>> cache_;
};

} // namespace nj
