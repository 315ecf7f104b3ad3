#include "engine/core/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <exception>

namespace nj {
namespace {
// Waits compare accumulated game time against a target; the tolerance keeps "2 seconds" at
// exactly 120 frames of 1/60 s despite rounding in the sum.
constexpr double timeTolerance = 1e-6;
} // namespace

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error("routine ended by an error: ", e.what());
    } catch (...) {
        Log::error("routine ended by an unknown error");
    }
}

Routine::Awaiter Routine::operator co_await() && { return Awaiter{std::move(*this), {}}; }

bool Routine::Awaiter::await_suspend(std::coroutine_handle<>) {
    RoutineScheduler& s = RoutineScheduler::get();
    RoutineControl* caller = s.current();
    // Outside a routine, or in one that is ending (its object was switched off): the nested
    // routine is dropped unstarted and the caller carries on to its end.
    if (!caller || !caller->owner || caller->cancelled || !caller->owner->isActiveAndEnabled()) return false;
    started = s.start(*caller->owner, std::move(routine));
    if (!started.running()) return false; // finished without waiting: carry straight on
    caller->wait = RoutineWait{RoutineWait::Kind::Routine, 0, Time::frameCount(), started.control()};
    return true;
}

void RoutineHandle::stop() {
    if (control_ && !control_->done) RoutineScheduler::get().stop(*control_);
}

void RoutineHandle::await_suspend(std::coroutine_handle<>) const {
    if (RoutineControl* caller = RoutineScheduler::get().current())
        caller->wait = RoutineWait{RoutineWait::Kind::Routine, 0, Time::frameCount(), control_};
}

void WaitAwaiter::await_suspend(std::coroutine_handle<>) const {
    if (RoutineControl* caller = RoutineScheduler::get().current()) caller->wait = wait;
}

WaitAwaiter waitSeconds(double gameSeconds) {
    return {RoutineWait{RoutineWait::Kind::GameSeconds, Time::time() + gameSeconds, Time::frameCount(), nullptr}};
}

WaitAwaiter waitRealSeconds(double realSeconds) {
    return {
        RoutineWait{RoutineWait::Kind::RealSeconds, Time::unscaledTime() + realSeconds, Time::frameCount(), nullptr}};
}

WaitAwaiter nextFrame() { return {RoutineWait{RoutineWait::Kind::Frame, 0, Time::frameCount(), nullptr}}; }

RoutineScheduler& RoutineScheduler::get() {
    static RoutineScheduler scheduler;
    return scheduler;
}

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine) {
    auto handle = routine.release();
    if (!handle) return {};
    std::shared_ptr<RoutineControl> control = handle.promise().control;
    control->handle = handle;
    control->owner = &owner;
    ++owner.liveRoutines_;
    running_.push_back(control);
    resume(control);
    return RoutineHandle(control);
}

void RoutineScheduler::resume(const std::shared_ptr<RoutineControl>& control) {
    control->wait = {};
    control->executing = true;
    executing_.push_back(control.get());
    control->handle.resume();
    executing_.pop_back();
    control->executing = false;
    if (control->handle.done() || control->cancelled) finish(*control);
}

void RoutineScheduler::finish(RoutineControl& control) {
    if (control.handle) {
        control.handle.destroy();
        control.handle = {};
    }
    control.done = true;
    if (control.owner) --control.owner->liveRoutines_;
    control.owner = nullptr;
}

bool RoutineScheduler::ready(const RoutineControl& c) const {
    if (Time::frameCount() <= c.wait.afterFrame) return false;
    switch (c.wait.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::Frame: return true;
    case RoutineWait::Kind::GameSeconds: return Time::time() + timeTolerance >= c.wait.until;
    case RoutineWait::Kind::RealSeconds: return Time::unscaledTime() + timeTolerance >= c.wait.until;
    case RoutineWait::Kind::Routine: return !c.wait.other || c.wait.other->done;
    }
    return true;
}

void RoutineScheduler::resumeReady() {
    // Index loop: routines started while we resume are appended and wait for the next frame.
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count && i < running_.size(); ++i) {
        std::shared_ptr<RoutineControl> c = running_[i];
        if (!c->done && ready(*c)) resume(c);
    }
    std::erase_if(running_, [](const auto& c) { return c->done; });
}

void RoutineScheduler::stop(RoutineControl& control) {
    if (control.done) return;
    control.cancelled = true;
    if (!control.executing) {
        finish(control);
        return;
    }
    // A routine on the stack cannot free its own frame; resume() does that when it returns.
    // Its owner may be freed before then (a scene switch), so it lets go of the owner now.
    if (control.owner) --control.owner->liveRoutines_;
    control.owner = nullptr;
}

void RoutineScheduler::stopAll(const Component& owner) {
    if (owner.liveRoutines_ == 0) return;
    for (auto& c : running_)
        if (c->owner == &owner) stop(*c);
}

std::size_t RoutineScheduler::liveCount() const {
    return std::size_t(std::count_if(running_.begin(), running_.end(), [](const auto& c) { return !c->done; }));
}

void RoutineScheduler::clear() {
    for (auto& c : running_) stop(*c);
    std::erase_if(running_, [](const auto& c) { return c->done; });
}

} // namespace nj
