// Component: a piece of behaviour on a scene object. The runtime calls it back:
//
//   awake()        created: once, when its object is first active in the hierarchy (a component
//                  of an inactive object is not created until then; activating a parent creates
//                  the components below it). Called even if the component is disabled.
//   onEnable()     right after awake(), and whenever it becomes active and enabled again.
//   start()        first frame: at the start of its first frame update while active and enabled.
//   fixedUpdate()  every fixed step (0.02 s of game time), before the physics step.
//   onCollisionEnter / onTriggerEnter   after each physics step, for that step's contacts.
//   update()       every frame (delta 0 while paused).
//   lateUpdate()   every frame, after update() and after timed routines have resumed.
//   onDisable()    when it stops being active and enabled (object deactivated, disabled,
//                  destroyed). Its timed routines end when its object is deactivated.
//   onDestroy()    before it is freed at the end of the frame of its destroy, or with its scene.
//
// Where these fall in a frame, among input, physics, animation and drawing: engine/core/Runtime.h
// (the one place the frame order is written).
#pragma once

#include "engine/core/Routine.h"
#include "engine/core/Weak.h"

#include <string>
#include <string_view>
#include <vector>

namespace nj {

class SceneObject;
class Transform;
class Scene;
struct ComponentType;
struct Collision;
class Collider;

class Component : public Alive {
public:
    Component() = default;
    virtual ~Component();

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    Scene* scene() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    /// Enabled, on an object active in the hierarchy, and created.
    bool isActiveAndEnabled() const;

    /// The registered type, or nullptr for a type the registry does not know (test doubles).
    const ComponentType* type() const { return type_; }

    /// Starts a timed routine owned by this component; it runs at once up to its first wait.
    RoutineHandle startRoutine(Routine routine);
    void stopAllRoutines();
    /// Calls the registered action `action` of this component after `seconds` of game time.
    /// Unknown names log an error when the call comes due.
    void invoke(std::string_view action, double seconds);

    template <typename T> T* getComponent() const;

    // Callbacks; see the table at the top of this file.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}

private:
    friend class SceneObject;
    friend class Scene;
    friend class RoutineScheduler;
    friend class TypeRegistry;

    SceneObject* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; ///< onEnable() ran and onDisable() has not yet
    bool destroyed_ = false;
    int liveRoutines_ = 0;
    Scene* liveIn_ = nullptr;   ///< the scene whose live list holds this component
    std::size_t liveIndex_ = 0; ///< slot in that list
};

} // namespace nj

// Component::getComponent is defined at the end of SceneObject.h.
#include "engine/core/SceneObject.h"
