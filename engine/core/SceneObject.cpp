/*
 * Keeps a tree of owned objects consistent while nodes and components are added, moved or switched
 * on and off. Adding and moving follow one order: link the node to its owner, pass the scene
 * pointer down the subtree, then recompute the active flags, since each step reads what the
 * previous one set. Component callbacks are left to the scene and run only once it has started.
 * Until then only the links and flags change.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

#include <algorithm>

namespace nj {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

// Implicit destruction runs in reverse order of declaration and would free the components before
// the children, hence the explicit clears.
SceneObject::~SceneObject() {
    // Children first, then our components, so that nothing below us outlives what it hangs on.
    children_.clear();
    components_.clear();
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActive();
}

// An object with its own flag on under an inactive parent computes false, so toggling its own flag
// there returns early and runs no callbacks.
void SceneObject::refreshActive(bool force) {
    const bool now = activeSelf_ && parentActive();
    if (now == activeInHierarchy_ && !force) return;
    // Update the flags of the whole subtree first, so callbacks see a consistent hierarchy.
    struct Walk {
        static void set(SceneObject& o, bool parentOn) {
            o.activeInHierarchy_ = o.activeSelf_ && parentOn;
            for (auto& c : o.children_) set(*c, o.activeInHierarchy_);
        }
    };
    Walk::set(*this, parentActive());
    if (scene_ && scene_->started()) {
        if (now)
            scene_->activateSubtree(*this);
        else
            scene_->deactivateSubtree(*this);
    }
}

SceneObject& SceneObject::addChild(std::unique_ptr<SceneObject> child) {
    SceneObject& c = *child;
    c.parent_ = this;
    children_.push_back(std::move(child));
    // Must precede refreshActive(), which calls into the scene that scene_ names.
    c.attachTo(scene_);
    // Under an inactive parent the child goes quiet; under an active one it may come alive.
    c.refreshActive(true);
    return c;
}

SceneObject& SceneObject::createChild(std::string name) {
    return addChild(std::make_unique<SceneObject>(std::move(name)));
}

void SceneObject::attachTo(Scene* scene) {
    // Compares with the old scene_, so this has to come before the assignment. adoptLive() covers
    // one object's own components; the recursion reaches the rest.
    if (scene && scene != scene_) scene->adoptLive(*this);
    scene_ = scene;
    for (auto& c : children_) c->attachTo(scene);
}

std::unique_ptr<SceneObject> SceneObject::detach() {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    if (it == siblings.end()) return nullptr;
    // Ownership moves out first, so erase() removes an empty slot instead of deleting this object.
    // scene_ keeps its old value for attachTo() to compare.
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

bool SceneObject::isDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    if (newParent == this || (newParent && newParent->isDescendantOf(*this))) {
        Log::error("setParent: '", name_, "' cannot become a child of its own descendant");
        return;
    }
    // detach() reads scene_->roots_ for an object without a parent, so a null scene has to be
    // refused here.
    if (!parent_ && !scene_) {
        Log::error("setParent: '", name_, "' is in no scene; add it to one first");
        return;
    }
    Scene* home = newParent ? newParent->scene_ : scene_;
    if (!home) {
        Log::error("setParent: '", name_, "' cannot move under an object that is in no scene");
        return;
    }
    // Work out the new local pose first, so callbacks run by the move see the object in place.
    if (keepWorld) {
        const Vec3 worldPos = transform_.position();
        const Quat worldRot = transform_.rotation();
        const Vec3 localPos = newParent ? newParent->transform_.inverseTransformPoint(worldPos) : worldPos;
        // With the parent turned 90 degrees about an axis and this object at 120 in the world, the
        // local rotation becomes 30. Scale is not compensated.
        const Quat localRot = newParent ? glm::inverse(newParent->transform_.rotation()) * worldRot : worldRot;
        transform_.setLocalPosition(localPos);
        transform_.setLocalRotation(localRot);
    }
    std::unique_ptr<SceneObject> self = detach();
    if (!self) return;
    if (newParent) {
        newParent->addChild(std::move(self));
    } else {
        home->roots_.push_back(std::move(self));
        attachTo(home);
        refreshActive(true);
    }
}

// Matches the exact registered type, while the template overload uses dynamic_cast and accepts
// derived classes too.
Component* SceneObject::getComponent(const ComponentType& type) const {
    for (const auto& c : components_)
        if (!c->destroyed_ && TypeRegistry::get().typeOf(*c) == &type) return c.get();
    return nullptr;
}

// "Body/Wheels" looks up "Body", then "Wheels" below it. The first match at each level is final: a
// second "Body" is not tried if the first lacks "Wheels". An empty path gives nullptr.
SceneObject* SceneObject::findChild(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& c : at->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<SceneObject*>(at);
}

// A match below the first child wins over a second child of that name.
SceneObject* SceneObject::findDescendant(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (SceneObject* d = c->findDescendant(name)) return d;
    }
    return nullptr;
}

Component& SceneObject::addComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    components_.push_back(std::move(component));
    // Otherwise the component waits, uncreated, until its object becomes active in a started
    // scene.
    if (scene_ && scene_->started() && activeInHierarchy_) {
        scene_->create(c);
        scene_->enable(c);
    }
    return c;
}

} // namespace nj
