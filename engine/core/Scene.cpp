/*
 * Owns a tree of objects and takes their components through awake, enable, start, the per-frame
 * callbacks, disable and destroy. A component enters the flat list live_ just before awake, and
 * the per-frame passes walk that list instead of the tree. Callbacks may change either one in
 * mid-walk, so walks go by index or by weak handles, a removed component leaves a null hole, and
 * destroy() only queues. flushDestroyed() then frees what was queued and closes the holes, so it
 * must run outside a per-frame pass.
 */
#include "engine/core/Scene.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

#include <algorithm>

namespace nj {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

namespace {
/// Handles to a list of objects, so a walk survives callbacks that add, move or remove some.
std::vector<Weak<SceneObject>> snapshot(const std::vector<std::unique_ptr<SceneObject>>& list) {
    std::vector<Weak<SceneObject>> out;
    out.reserve(list.size());
    for (const auto& o : list) out.emplace_back(o.get());
    return out;
}
constexpr int maxTeardownRounds = 8; ///< onDestroy that keeps spawning objects is cut off here
} // namespace

Scene::~Scene() {
    // onDestroy may create objects; those get torn down in the next round.
    for (int round = 0; round < maxTeardownRounds; ++round) {
        bool any = false;
        for (auto& w : snapshot(roots_))
            if (SceneObject* o = w.get(); o && !o->destroyed_) {
                teardown(*o);
                any = true;
            }
        if (!any) break;
    }
    roots_.clear();
    // Cleared after the objects, so onDestroy callbacks and component destructors run while the
    // services still exist.
    services_.clear();
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(std::move(name));
    return parent ? parent->addChild(std::move(object)) : addRoot(std::move(object));
}

SceneObject& Scene::addRoot(std::unique_ptr<SceneObject> object) {
    SceneObject& o = *object;
    o.parent_ = nullptr;
    o.attachTo(this);
    roots_.push_back(std::move(object));
    // Last, once the object has its scene and its place among the roots.
    o.refreshActive(true);
    return o;
}

namespace {
// Depth first: a match below the first root wins over the second root itself. An inactive object
// hides its whole subtree.
SceneObject* findActive(const std::vector<std::unique_ptr<SceneObject>>& list, std::string_view name) {
    for (const auto& o : list) {
        if (!o->activeInHierarchy()) continue;
        if (o->name() == name) return o.get();
        if (SceneObject* d = findActive(o->children(), name)) return d;
    }
    return nullptr;
}

void collectTagged(const std::vector<std::unique_ptr<SceneObject>>& list, std::string_view tag,
                   std::vector<SceneObject*>& out, bool firstOnly) {
    for (const auto& o : list) {
        if (!o->activeInHierarchy()) continue;
        if (o->compareTag(tag)) {
            out.push_back(o.get());
            if (firstOnly) return;
        }
        collectTagged(o->children(), tag, out, firstOnly);
        // Stops the outer levels too once a nested call has found one; this relies on the caller
        // passing an empty list.
        if (firstOnly && !out.empty()) return;
    }
}
} // namespace

// A path such as "A/B/C" looks for an active root "A" and asks it for "B/C". When that child is
// absent or inactive, the next root named "A" is tried. A name without a slash is searched for at
// every depth.
SceneObject* Scene::find(std::string_view name) const {
    if (const std::size_t slash = name.find('/'); slash != std::string_view::npos) {
        for (const auto& r : roots_)
            if (r->activeInHierarchy() && r->name() == name.substr(0, slash)) {
                SceneObject* o = r->findChild(name.substr(slash + 1));
                if (o && o->activeInHierarchy()) return o;
            }
        return nullptr;
    }
    return findActive(roots_, name);
}

namespace {
// Inactive objects count as well, unlike in the searches above.
std::size_t countObjects(const std::vector<std::unique_ptr<SceneObject>>& list) {
    std::size_t n = list.size();
    for (const auto& o : list) n += countObjects(o->children());
    return n;
}
} // namespace

std::size_t Scene::objectCount() const { return countObjects(roots_); }

SceneObject* Scene::findWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    collectTagged(roots_, tag, out, true);
    return out.empty() ? nullptr : out.front();
}

std::vector<SceneObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    collectTagged(roots_, tag, out, false);
    return out;
}

SceneObject* Scene::instantiate(std::string_view templatePath, SceneObject* parent) {
    return SceneManager::instantiate(*this, templatePath, parent);
}

void Scene::adopt(SceneObject& root) {
    // Ownership passes from the old holder to roots_, so the reference stays valid throughout. If
    // there is nothing to detach, the object stays where it was.
    std::unique_ptr<SceneObject> owned = root.detach();
    if (!owned) return;
    roots_.push_back(std::move(owned));
    root.attachTo(this); // moves the live components and their pending first frames
}

void Scene::adoptLive(SceneObject& object) {
    for (auto& c : object.components_) {
        // A component that has not had awake has no live scene yet and is skipped; it joins a list
        // when it is created.
        if (!c->liveIn_ || c->liveIn_ == this || c->destroyed_) continue;
        dropLive(*c);
        c->liveIn_ = this;
        c->liveIndex_ = live_.size();
        live_.push_back(c.get());
        ++liveCount_;
        // The old scene's queue may still hold a handle to it. Whichever scene gets there first
        // starts it, and the other sees started_ and passes over it.
        if (!c->started_ && c->enabledCalled_) pendingStart_.emplace_back(c.get());
    }
}

void Scene::dropLive(Component& c) {
    Scene* home = c.liveIn_;
    if (!home) return;
    if (c.liveIndex_ < home->live_.size() && home->live_[c.liveIndex_] == &c) {
        // A hole instead of an erase keeps the other indexes valid: dropping B from [A, B, C]
        // gives [A, null, C] with C still at 2. The flush later packs this to [A, C] and sets C to
        // 1.
        home->live_[c.liveIndex_] = nullptr;
        --home->liveCount_;
        home->liveHoles_ = true;
    }
    c.liveIn_ = nullptr;
}

// The queue holds weak handles, so an object queued twice is freed once and its second handle
// comes back empty.
void Scene::destroy(SceneObject& object) {
    // The scene that owns the object flushes it (a kept object lives in the persistent scene).
    Scene* home = object.scene();
    (home ? home : this)->pendingDestroyObjects_.emplace_back(&object);
}

void Scene::destroy(Component& component) {
    Scene* home = component.scene();
    (home ? home : this)->pendingDestroyComponents_.emplace_back(&component);
}

void Scene::start() {
    if (started_) return;
    started_ = true;
    // A snapshot: a root's awake may hand it to the kept scene (dontDestroyOnLoad), which takes
    // it out of this list; an index walk would then skip the root after it.
    for (const auto& w : snapshot(roots_))
        if (SceneObject* root = w.get(); root && root->scene() == this && root->activeInHierarchy())
            activateSubtree(*root);
}

void Scene::activateSubtree(SceneObject& root) {
    if (!root.activeInHierarchy_ || root.destroyed_) return;
    // Index loop over components (callbacks may add some; they are created by addComponent),
    // snapshot of children (callbacks may move or add children while we walk).
    for (std::size_t i = 0; i < root.components_.size(); ++i) {
        Component& c = *root.components_[i];
        if (!root.activeInHierarchy_) return; // a callback turned us off again
        // Each component gets awake and onEnable before the next one gets awake, so awake cannot
        // count on later siblings being ready.
        if (!c.awoken_) create(c);
        enable(c);
    }
    for (auto& w : snapshot(root.children_))
        if (SceneObject* child = w.get(); child && child->parent_ == &root) activateSubtree(*child);
}

// Expects the active flags to be updated already: it goes down only into children that are now
// inactive. Routines are stopped even on a component that was disabled before.
void Scene::deactivateSubtree(SceneObject& root) {
    for (std::size_t i = 0; i < root.components_.size(); ++i) {
        Component& c = *root.components_[i];
        disable(c);
        c.stopAllRoutines();
    }
    for (auto& w : snapshot(root.children_))
        if (SceneObject* child = w.get(); child && child->parent_ == &root && !child->activeInHierarchy_)
            deactivateSubtree(*child);
}

void Scene::create(Component& c) {
    if (c.awoken_ || c.destroyed_) return;
    // Set before awake() runs, so a callback that leads back here does not wake the component
    // twice.
    c.awoken_ = true;
    c.liveIn_ = this;
    c.liveIndex_ = live_.size();
    live_.push_back(&c);
    ++liveCount_;
    c.awake();
}

void Scene::enable(Component& c) {
    if (c.enabledCalled_ || !c.enabled_ || c.destroyed_ || !c.awoken_ || !c.object_->activeInHierarchy_) return;
    c.enabledCalled_ = true;
    c.onEnable();
    // Queued even if onEnable switched the component off again; startPending() checks for that.
    // Toggling before the first frame can queue it twice, and started_ lets only one start()
    // through.
    if (!c.started_) pendingStart_.emplace_back(&c);
}

void Scene::disable(Component& c) {
    if (!c.enabledCalled_) return;
    // Cleared first, so an onDisable that disables its own component again does not recurse.
    c.enabledCalled_ = false;
    c.onDisable();
}

void Scene::teardown(Component& c) {
    if (c.destroyed_) return;
    disable(c);
    c.stopAllRoutines();
    // Without an earlier awake there is no onDestroy, and no live entry to drop.
    if (c.awoken_) {
        c.onDestroy();
        dropLive(c);
    }
    c.destroyed_ = true;
}

void Scene::teardown(SceneObject& object) {
    if (object.destroyed_) return;
    // Marked before the callbacks, so a nested teardown of the same object returns at once. Its
    // own components go before its children.
    object.destroyed_ = true;
    for (std::size_t i = 0; i < object.components_.size(); ++i) teardown(*object.components_[i]);
    for (auto& w : snapshot(object.children_))
        if (SceneObject* child = w.get()) teardown(*child);
}

template <typename F> void Scene::forEachLive(F&& call) {
    // Components created during this pass are appended and wait for the next frame.
    const std::size_t count = live_.size();
    // By index, because a component created in a callback can make live_ reallocate.
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = live_[i];
        if (c && c->started_ && c->enabledCalled_) call(*c);
    }
}

void Scene::fixedUpdate() {
    forEachLive([](Component& c) { c.fixedUpdate(); });
}

void Scene::startPending() {
    std::vector<Weak<Component>> pending;
    // Swapped out first: components enabled by a start() below land in the fresh queue and wait
    // for the next call.
    pending.swap(pendingStart_);
    for (auto& w : pending) {
        Component* c = w.get();
        if (!c || c->started_ || c->destroyed_) continue;
        if (!c->enabledCalled_) continue; // disabled before its first frame: start on re-enable
        c->started_ = true;
        c->start();
    }
}

void Scene::update() {
    forEachLive([](Component& c) { c.update(); });
}

void Scene::lateUpdate() {
    forEachLive([](Component& c) { c.lateUpdate(); });
}

void Scene::flushDestroyed() {
    // onDestroy may destroy more; keep going until nothing is pending.
    while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
        std::vector<Weak<Component>> components;
        components.swap(pendingDestroyComponents_);
        for (auto& w : components) {
            Component* c = w.get();
            if (!c || !c->object_) continue;
            // Torn down while its object still holds it, so onDestroy can use its siblings; the
            // erase then frees it.
            teardown(*c);
            auto& list = c->object_->components_;
            std::erase_if(list, [c](const auto& p) { return p.get() == c; });
        }
        std::vector<Weak<SceneObject>> objects;
        objects.swap(pendingDestroyObjects_);
        for (auto& w : objects) {
            SceneObject* o = w.get();
            if (!o) continue;
            teardown(*o);
            // Taking ownership here frees the object, with its children, at the end of this
            // iteration.
            std::unique_ptr<SceneObject> doomed = o->detach();
        }
    }
    if (liveHoles_) {
        std::erase(live_, nullptr);
        for (std::size_t i = 0; i < live_.size(); ++i) live_[i]->liveIndex_ = i;
        liveHoles_ = false;
    }
}

} // namespace nj
