// SceneObject: a named node of a scene with a tag, an active flag, a transform, children and
// components. Children and components are owned by their object; root objects by their scene.
//
// Activation: an object is active in the hierarchy when it and every parent are active. Turning
// an object active creates (awake, onEnable) the components below it that were waiting for it;
// turning it inactive disables them and ends their timed routines.
// Lookup: Scene::find() and Scene::findWithTag() see active objects only; findChild() and
// findDescendant() see every child, active or not.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/Weak.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nj {

class Scene;
struct ComponentType;

class SceneObject : public Alive {
public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    SceneObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    SceneObject* child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    /// Takes ownership of `child` as the last child; its local transform is kept.
    SceneObject& addChild(std::unique_ptr<SceneObject> child);
    /// Creates an empty child object.
    SceneObject& createChild(std::string name);
    /// Moves this object under `newParent` (nullptr: a root of its scene). With keepWorld the
    /// world position and rotation stay where they were.
    void setParent(SceneObject* newParent, bool keepWorld = true);
    bool isDescendantOf(const SceneObject& ancestor) const;

    /// A child by name, or a path of names "Body/Wheels/FL", active or not.
    SceneObject* findChild(std::string_view path) const;
    /// The first object of that name anywhere below, depth first, active or not.
    SceneObject* findDescendant(std::string_view name) const;

    template <typename T, typename... Args> T& addComponent(Args&&... args) {
        return static_cast<T&>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& addComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// The first live component of a registered type (what a binding or an override names).
    Component* getComponent(const ComponentType& type) const;
    template <typename T> T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <typename T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    /// This object's or the first descendant's component of type T (depth first).
    template <typename T> T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (const auto& c : children_)
            if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collect<T>(out, includeInactive);
        return out;
    }
    /// The component of type T on this object or the nearest parent.
    template <typename T> T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }

private:
    friend class Scene;
    friend class Component;

    template <typename T> void collect(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        for (const auto& c : children_) c->collect<T>(out, includeInactive);
    }
    void attachTo(Scene* scene);
    std::unique_ptr<SceneObject> detach();
    /// Recomputes activeInHierarchy below this object and runs the callbacks it implies
    /// (always, with force: after a move to another parent).
    void refreshActive(bool force = false);
    bool parentActive() const { return parent_ ? parent_->activeInHierarchy_ : true; }

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    Transform transform_{*this};
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace nj

template <typename T> T* nj::Component::getComponent() const { return object_->getComponent<T>(); }
