// SceneManager: which scene runs, the build order, and scene loads.
//
// Loads replace the whole scene. An immediate load switches before the next frame. An
// asynchronous load reads and builds the new scene on a worker thread while the current one
// keeps running, and switches at the end of the frame in which it completes. Several requests
// in one frame end in one switch: the last request wins. A scene that fails to load is logged
// with one line naming the file and the JSON path, and the game stays where it is.
//
// Objects passed to dontDestroyOnLoad live in a scene of their own that is never unloaded and
// is updated every frame after the active scene.
#pragma once

#include "engine/core/Scene.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nj {

/// Builds scenes and templates; the scene reader (engine/scene) installs one.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    /// The build order: scene names, index 0 first.
    virtual const std::vector<std::string>& buildOrder() const = 0;
    /// Reads and builds a scene, not yet started. Throws SceneError. May run on a worker thread.
    virtual std::unique_ptr<Scene> buildScene(const std::string& name, int buildIndex) = 0;
    /// Builds a template's object (not yet in a scene). Throws SceneError.
    virtual std::unique_ptr<SceneObject> buildTemplate(std::string_view path) = 0;
};

class SceneManager {
public:
    static void setSource(std::shared_ptr<SceneSource> source);
    static SceneSource* source();

    static Scene* activeScene();
    static std::string activeSceneName();           ///< "" when no scene runs
    static int activeSceneBuildIndex();             ///< -1 when no scene runs or it is not in the build order
    static int buildIndexOf(std::string_view name); ///< -1 when not in the build order
    static Scene& persistentScene();

    static void loadScene(std::string_view name);
    static void loadScene(int buildIndex);
    static void loadSceneAsync(std::string_view name);
    static void loadSceneAsync(int buildIndex);

    /// Keeps a root object (and its children) alive across scene loads.
    static void dontDestroyOnLoad(SceneObject& object);
    static SceneObject* instantiate(Scene& scene, std::string_view templatePath, SceneObject* parent);

    /// Starts building a scene on a worker thread, so that the caller can do something else
    /// meanwhile (open the window, show the splash). The next load or openNow() of that scene
    /// starts what was built instead of building it again; a load of any other scene drops it.
    /// Nothing of it runs before that. An index outside the build order does nothing here.
    static void buildAhead(std::string_view name);
    static void buildAhead(int buildIndex);
    /// The scene built ahead once its worker is done, not started (none of its components has
    /// run); nullptr while it builds, after a failed build, or when none was asked for. Lets the
    /// renderer ready what the scene draws with before it opens. Main thread.
    static Scene* builtAhead();
    /// Loads and starts a scene right now (start-up, tests). False, with a log line, on failure.
    static bool openNow(std::string_view name);
    static bool openNow(int buildIndex);
    /// Runs a scene built in code (tests).
    static Scene& run(std::unique_ptr<Scene> scene);

    /// Deterministic runs (headless, tests): an asynchronous load still builds on its worker
    /// while the current scene runs one more frame, and then always switches at the end of that
    /// frame, waiting for the worker if it is not done. Otherwise it switches whenever ready.
    static void setDeterministicLoads(bool on);

    /// True once after each scene switch: the next frame is that scene's first.
    static bool takeFreshScene();
    /// How many scenes have been opened so far; a reload of the same scene counts too.
    static long sceneSwitches();

    /// End of frame: applies the last load request that is ready. True when the scene changed.
    static bool switchIfRequested();
    /// Drops every scene and pending load (runtime reset between tests).
    static void reset();
};

} // namespace nj
