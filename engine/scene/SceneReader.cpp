/*
 * Loads content JSON and hands it to a new ObjectBuilder for each scene or template. The
 * constructor reads the build order and throws when it is unusable, so a constructed reader starts
 * with at least one scene name. Scenes are parsed on each call, while templates go through
 * document(), whose cache is shared between builds under a mutex.
 */
#include "engine/scene/SceneReader.h"

#include "engine/core/Content.h"
#include "engine/scene/ObjectBuilder.h"

#include <fstream>
#include <sstream>

namespace nj {
namespace {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

SceneReader::SceneReader() {
    const std::string file = "build.json";
    const auto path = Content::resolve(file);
    if (!path) throw SceneError(file, "", "file not found in the content directories");
    const nlohmann::json doc = parseContentJson(readFile(*path), file);
    // The order matters: `doc` is const, so "scenes" may be indexed only once it is known to
    // exist.
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
        throw SceneError(file, "", "expected {\"scenes\": [\"Splash\", ...]}");
    for (std::size_t i = 0; i < doc["scenes"].size(); ++i) {
        const auto& s = doc["scenes"][i];
        if (!s.is_string()) throw SceneError(file, "scenes[" + std::to_string(i) + "]", "expected a scene name");
        buildOrder_.push_back(s.get<std::string>());
    }
    if (buildOrder_.empty()) throw SceneError(file, "scenes", "the build order is empty");
}

std::shared_ptr<const nlohmann::json> SceneReader::document(const std::string& resourcePath) {
    // Held through the parse, so a second thread asking for the same file waits and can then take
    // it from the cache.
    std::lock_guard lock(cacheMutex_);
    // The cache does not keep documents alive: once the last holder is gone, lock() gives null and
    // the file is parsed again.
    if (auto it = cache_.find(resourcePath); it != cache_.end())
        if (auto held = it->second.lock()) return held;
    const auto path = Content::resolve(resourcePath);
    if (!path) throw SceneError(resourcePath, "", "file not found in the content directories");
    auto doc = std::make_shared<const nlohmann::json>(parseContentJson(readFile(*path), resourcePath));
    // Replaces an expired entry, which a plain insert would leave in place.
    cache_.insert_or_assign(resourcePath, doc);
    return doc;
}

std::unique_ptr<Scene> SceneReader::buildScene(const std::string& name, int buildIndex) {
    const std::string resource = "scenes/" + name + ".json";
    // Scenes are read afresh on every load: they are built once per load anyway.
    const auto path = Content::resolve(resource);
    if (!path) throw SceneError(resource, "", "no scene \"" + name + "\"");
    const nlohmann::json doc = parseContentJson(readFile(*path), resource);
    return ObjectBuilder(*this).scene(doc, resource, name, buildIndex);
}

std::unique_ptr<Scene> SceneReader::buildSceneFromText(const std::string& text, const std::string& file,
                                                       int buildIndex) {
    const nlohmann::json doc = parseContentJson(text, file);
    // `file` is not opened here; it labels faults and names the scene, so "scenes/Splash.json"
    // gives "Splash".
    std::string name = std::filesystem::path(file).stem().string();
    return ObjectBuilder(*this).scene(doc, file, name, buildIndex);
}

std::unique_ptr<SceneObject> SceneReader::buildTemplate(std::string_view path) {
    return ObjectBuilder(*this).templateInstance(std::string(path));
}

} // namespace nj
