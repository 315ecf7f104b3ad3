#include "engine/core/SceneManager.h"

#include "engine/core/BackgroundWork.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/FrameStatistics.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <utility>

namespace nj {
namespace {

struct Request {
    bool async = false;
    std::unique_ptr<Scene> ready; ///< a scene built in code (run() during a frame)
    std::string name;
    int buildIndex = -1;
    std::future<std::unique_ptr<Scene>> future; ///< async only
    long frame = 0;                             ///< frame of the request
};

struct State {
    std::shared_ptr<SceneSource> source;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::optional<Request> pending;
    /// A build started ahead of its load (buildAhead): the scene it is of, the worker while it
    /// builds, then what it built (builtAhead()).
    std::string aheadName;
    std::future<std::unique_ptr<Scene>> ahead;
    std::unique_ptr<Scene> aheadBuilt;
    /// Superseded asynchronous loads still building; dropped once their worker is done.
    std::vector<std::future<std::unique_ptr<Scene>>> abandoned;
    bool fresh = false;
    long switches = 0;
    bool deterministic = false;
};

State& state() {
    static State s;
    return s;
}

bool resolveName(int index, std::string& name) {
    SceneSource* src = state().source.get();
    if (!src || index < 0 || index >= static_cast<int>(src->buildOrder().size())) {
        Log::error("scene load: no scene at build index ", index);
        return false;
    }
    name = src->buildOrder()[static_cast<std::size_t>(index)];
    return true;
}

std::unique_ptr<Scene> build(const std::shared_ptr<SceneSource>& src, const std::string& name, int index) {
    if (!src) throw SceneError("scene load: no scene source installed");
    return src->buildScene(name, index);
}

/// Any fault of a build as one log line; the game stays where it is.
template <typename F> bool logFailures(F&& attempt) {
    try {
        attempt();
        return true;
    } catch (const SceneError& e) {
        Log::error(e.what());
    } catch (const std::exception& e) {
        Log::error("scene load failed: ", e.what());
    }
    return false;
}

void dropFinishedAbandoned() {
    auto& list = state().abandoned;
    std::erase_if(list, [](auto& f) { return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
}

/// Hands the build ahead of `name` to `r`, built (ready) or still building (future); a build
/// ahead of another scene is dropped: only the next load may take it.
void takeAhead(const std::string& name, Request& r) {
    State& s = state();
    if (s.aheadName == name) {
        r.ready = std::move(s.aheadBuilt);
        if (s.ahead.valid()) r.future = std::move(s.ahead);
    }
    if (s.ahead.valid()) s.abandoned.push_back(std::move(s.ahead));
    s.aheadBuilt.reset();
    s.aheadName.clear();
}

void request(std::string name, int index, bool async) {
    State& s = state();
    if (s.pending && s.pending->future.valid()) s.abandoned.push_back(std::move(s.pending->future));
    Request r;
    r.async = async;
    r.name = std::move(name);
    r.buildIndex = index;
    r.frame = Time::frameCount();
    if (FrameStatistics* stats = FrameStatistics::recording()) stats->loadRequested(r.name);
    takeAhead(r.name, r);
    if (async) Log::info("scene load started: \"", r.name, "\" (asynchronous)");
    if (async && !r.ready && !r.future.valid()) {
        // The worker holds its own reference to the source: a new source cannot pull the
        // reader out from under a build in progress.
        r.future = startInBackground([src = s.source, n = r.name, index] { return build(src, n, index); });
    }
    s.pending = std::move(r);
}

void activate(std::unique_ptr<Scene> next) {
    State& s = state();
    // The old scene is torn down first, so its components' class-level handles read empty
    // before the new scene's components set them again.
    s.active.reset();
    s.active = std::move(next);
    Log::info("scene opened: \"", s.active->name(), "\"");
    s.fresh = true;
    ++s.switches;
    s.active->start();
    // The old scene and the new one's build leave free memory in the allocator's arenas (the
    // worker's most of all, which the main loop never allocates from): give it back.
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace

void SceneManager::setSource(std::shared_ptr<SceneSource> source) { state().source = std::move(source); }
SceneSource* SceneManager::source() { return state().source.get(); }
Scene* SceneManager::activeScene() { return state().active.get(); }
std::string SceneManager::activeSceneName() { return state().active ? state().active->name() : std::string(); }
int SceneManager::activeSceneBuildIndex() { return state().active ? state().active->buildIndex() : -1; }

int SceneManager::buildIndexOf(std::string_view name) {
    if (!state().source) return -1;
    const auto& order = state().source->buildOrder();
    auto it = std::find(order.begin(), order.end(), name);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

Scene& SceneManager::persistentScene() {
    State& s = state();
    if (!s.persistent) {
        s.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
        s.persistent->start();
    }
    return *s.persistent;
}

void SceneManager::loadScene(std::string_view name) { request(std::string(name), buildIndexOf(name), false); }

void SceneManager::loadScene(int buildIndex) {
    std::string name;
    if (resolveName(buildIndex, name)) request(name, buildIndex, false);
}

void SceneManager::loadSceneAsync(std::string_view name) { request(std::string(name), buildIndexOf(name), true); }

void SceneManager::loadSceneAsync(int buildIndex) {
    std::string name;
    if (resolveName(buildIndex, name)) request(name, buildIndex, true);
}

void SceneManager::dontDestroyOnLoad(SceneObject& object) {
    if (object.parent()) {
        Log::warn("dontDestroyOnLoad: '", object.name(), "' is not a root object; keeping its root instead");
    }
    SceneObject* root = &object;
    while (root->parent()) root = root->parent();
    Scene* from = root->scene();
    Scene& to = persistentScene();
    if (from == &to || !from) return;
    // Hand the object over: same components, same routines, now owned by the persistent scene.
    to.adopt(*root);
}

SceneObject* SceneManager::instantiate(Scene& scene, std::string_view templatePath, SceneObject* parent) {
    SceneSource* src = state().source.get();
    if (!src) {
        Log::error("instantiate \"", templatePath, "\": no scene source installed");
        return nullptr;
    }
    SceneObject* built = nullptr;
    logFailures([&] {
        std::unique_ptr<SceneObject> object = src->buildTemplate(templatePath);
        built = parent ? &parent->addChild(std::move(object)) : &scene.addRoot(std::move(object));
    });
    return built;
}

void SceneManager::buildAhead(std::string_view name) {
    State& s = state();
    if (s.ahead.valid()) s.abandoned.push_back(std::move(s.ahead));
    s.aheadBuilt.reset();
    s.aheadName = std::string(name);
    s.ahead = startInBackground(
        [src = s.source, n = s.aheadName, index = buildIndexOf(name)] { return build(src, n, index); });
}

void SceneManager::buildAhead(int buildIndex) {
    const SceneSource* src = state().source.get();
    if (src && buildIndex >= 0 && buildIndex < static_cast<int>(src->buildOrder().size()))
        buildAhead(src->buildOrder()[static_cast<std::size_t>(buildIndex)]);
}

Scene* SceneManager::builtAhead() {
    State& s = state();
    if (s.ahead.valid() && s.ahead.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        std::future<std::unique_ptr<Scene>> done = std::move(s.ahead);
        // A failed build is logged here; the load that asks for the scene tries again.
        if (!logFailures([&] { s.aheadBuilt = done.get(); })) s.aheadName.clear();
    }
    return s.aheadBuilt.get();
}

bool SceneManager::openNow(std::string_view name) {
    if (Runtime::inFrame()) {
        // Switching inside a frame would free the callers on the stack: wait for its end.
        loadScene(name);
        return true;
    }
    if (FrameStatistics* stats = FrameStatistics::recording()) stats->loadRequested(name);
    Request ahead;
    takeAhead(std::string(name), ahead);
    if (ahead.ready) return logFailures([&] { activate(std::move(ahead.ready)); });
    if (ahead.future.valid()) return logFailures([&] { activate(ahead.future.get()); });
    return logFailures([&] { activate(build(state().source, std::string(name), buildIndexOf(name))); });
}

bool SceneManager::openNow(int buildIndex) {
    std::string name;
    return resolveName(buildIndex, name) && openNow(name);
}

Scene& SceneManager::run(std::unique_ptr<Scene> scene) {
    State& s = state();
    if (Runtime::inFrame()) {
        Scene& next = *scene;
        request(next.name(), next.buildIndex(), false);
        s.pending->ready = std::move(scene);
        return next;
    }
    activate(std::move(scene));
    return *s.active;
}

void SceneManager::setDeterministicLoads(bool on) { state().deterministic = on; }

bool SceneManager::takeFreshScene() { return std::exchange(state().fresh, false); }
long SceneManager::sceneSwitches() { return state().switches; }

bool SceneManager::switchIfRequested() {
    State& s = state();
    dropFinishedAbandoned();
    if (!s.pending) return false;
    Request& r = *s.pending;
    if (r.async) {
        if (s.deterministic) {
            if (Time::frameCount() <= r.frame) return false; // the old scene runs one more frame
            if (r.future.valid()) r.future.wait();
        } else if (r.future.valid() && r.future.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            return false;
        }
    }
    Request taken = std::move(*s.pending);
    s.pending.reset();
    return logFailures([&] {
        if (taken.ready)
            activate(std::move(taken.ready));
        else
            activate(taken.future.valid() ? taken.future.get() : build(s.source, taken.name, taken.buildIndex));
    });
}

void SceneManager::reset() {
    State& s = state();
    if (s.pending && s.pending->future.valid()) s.pending->future.wait();
    s.pending.reset();
    if (s.ahead.valid()) s.abandoned.push_back(std::move(s.ahead));
    s.aheadBuilt.reset();
    s.aheadName.clear();
    for (auto& f : s.abandoned) f.wait();
    s.abandoned.clear();
    RoutineScheduler::get().clear();
    s.active.reset();
    s.persistent.reset();
}

} // namespace nj
