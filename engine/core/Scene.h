// Scene: the root objects of one loaded scene, the list of its live components, its deferred
// destroys, and the per-scene services of engine modules (the physics world, the renderer's
// lists). Loading a scene replaces the whole scene; only class-level state and the objects
// kept alive by SceneManager::dontDestroyOnLoad outlive it.
//
// Changing the tree from a callback is allowed: components created during a frame update get
// start() next frame; destroy() takes effect at the end of the frame.
#pragma once

#include "engine/core/SceneObject.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace nj {

/// A per-scene part of an engine module; the scene creates it on first use and destroys it
/// after all of its objects.
class SceneService {
public:
    virtual ~SceneService() = default;
};

class Scene {
public:
    explicit Scene(std::string name = "Scene", int buildIndex = -1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    /// Scene-wide settings from the scene file's "environment" (sky, light, fog), for modules.
    const nlohmann::json& environment() const { return environment_; }
    void setEnvironment(nlohmann::json env) { environment_ = std::move(env); }

    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    SceneObject& addRoot(std::unique_ptr<SceneObject> object);
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }

    /// The first active object of that name ("Canvas/Garage" walks a path from a root).
    SceneObject* find(std::string_view name) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    /// The first component of type T on an active object, depth first.
    template <typename T> T* findComponent() const {
        for (const auto& r : roots_)
            if (T* t = r->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <typename T> std::vector<T*> findComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& r : roots_) {
            auto part = r->getComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }

    /// Builds an object template ("Trucks/Hollisk") into this scene, under `parent` or as a root.
    /// Returns nullptr, with a log line, when the template is missing or broken.
    SceneObject* instantiate(std::string_view templatePath, SceneObject* parent = nullptr);

    /// Takes over a live root object of another scene with its components, their state and
    /// their routines (dontDestroyOnLoad).
    void adopt(SceneObject& root);

    /// Removes the object (with its children) or the component at the end of this frame.
    void destroy(SceneObject& object);
    void destroy(Component& component);

    /// Creates the components of every active object; a scene does nothing before this.
    void start();
    bool started() const { return started_; }

    template <typename T> T& service() {
        for (auto& [type, s] : services_)
            if (type == typeid(T)) return static_cast<T&>(*s);
        services_.emplace_back(typeid(T), std::make_unique<T>(*this));
        return static_cast<T&>(*services_.back().second);
    }
    template <typename T> T* findService() const {
        for (auto& [type, s] : services_)
            if (type == typeid(T)) return static_cast<T*>(s.get());
        return nullptr;
    }

    // Frame phases, called by the runtime in this order.
    void fixedUpdate();
    void startPending();
    void update();
    void lateUpdate();
    void flushDestroyed();

    std::size_t liveComponentCount() const { return liveCount_; }
    /// Every object of the scene, roots and all below them, active or not.
    std::size_t objectCount() const;

private:
    friend class SceneObject;
    friend class Component;

    void activateSubtree(SceneObject& root);
    void deactivateSubtree(SceneObject& root);
    void create(Component& c);
    void enable(Component& c);
    void disable(Component& c);
    void teardown(SceneObject& object);
    /// Takes the object's own created components into this scene's live list (after a move).
    void adoptLive(SceneObject& object);
    static void dropLive(Component& c);
    void teardown(Component& c);
    template <typename F> void forEachLive(F&& call);

    std::string name_;
    int buildIndex_;
    nlohmann::json environment_ = nlohmann::json::object();
    bool started_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Component*> live_; ///< created, not destroyed; holes are nullptr until compacted
    std::size_t liveCount_ = 0;
    bool liveHoles_ = false;
    std::vector<Weak<Component>> pendingStart_;
    std::vector<Weak<SceneObject>> pendingDestroyObjects_;
    std::vector<Weak<Component>> pendingDestroyComponents_;
    std::vector<std::pair<std::type_index, std::unique_ptr<SceneService>>> services_;
};

} // namespace nj
