/*
 * Keeps a component's enabled state and starts its timed routines. setEnabled() only records the
 * flag until the component is awake in a scene; from then on the scene carries out the change.
 * invoke() is built on startRoutine(): a routine waits, then calls the action by name.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

namespace nj {

// A waiting routine holds a reference to its component, so none may be left to resume after it is
// freed.
Component::~Component() { RoutineScheduler::get().stopAll(*this); }

Transform& Component::transform() const { return object_->transform(); }

Scene* Component::scene() const { return object_ ? object_->scene() : nullptr; }

bool Component::isActiveAndEnabled() const {
    return awoken_ && !destroyed_ && enabled_ && object_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    Scene* s = scene();
    if (!s || !awoken_ || destroyed_) return;
    if (on)
        s->enable(*this);
    else
        s->disable(*this);
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (!object_ || !object_->activeInHierarchy() || destroyed_) {
        // An inactive object cannot run routines; the routine is dropped unstarted.
        Log::warn("startRoutine on inactive object '", object_ ? object_->name() : std::string("?"), "' ignored");
        return {};
    }
    return RoutineScheduler::get().start(*this, std::move(routine));
}

void Component::stopAllRoutines() { RoutineScheduler::get().stopAll(*this); }

namespace {
// The action is taken by value because the routine outlives invoke(), whose string_view may point
// at text that is gone when the wait ends.
Routine delayedCall(Component& self, std::string action, double seconds) {
    co_await waitSeconds(seconds);
    if (!callAction(self, action, {}))
        Log::error("delayed call: '", self.object().name(), "' has no action '", action, "'");
}
} // namespace

void Component::invoke(std::string_view action, double seconds) {
    startRoutine(delayedCall(*this, std::string(action), seconds));
}

} // namespace nj
