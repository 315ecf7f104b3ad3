// Timed routines: C++20 coroutines that run on a component across frames.
//
//   Routine GameManager::ShowLosePanel() {
//       co_await waitSeconds(5);          // game time: frozen while the time scale is 0
//       co_await waitRealSeconds(0.5f);   // real time
//       co_await nextFrame();
//       co_await CountCoins();            // starts another routine and waits for its end
//   }
//   startRoutine(ShowLosePanel());        // runs at once up to its first wait
//
// Rules:
// - A routine belongs to the component that started it. It ends when that component's object
//   is deactivated or destroyed, or when the scene is left. Deactivating its own owner from
//   inside a routine is safe: the routine finishes its current step and then ends.
// - Waits end at the earliest on the next frame, and are checked once per frame, after the
//   each-frame callbacks (the frame order: Runtime.h).
// - Never keep a raw pointer to another component across a co_await: keep a Weak<> handle.
#pragma once

#include "engine/core/Coroutine.h"
#include <memory>
#include <utility>
#include <vector>

namespace nj {

class Component;
class RoutineScheduler;

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, GameSeconds, RealSeconds, Frame, Routine } kind = Kind::None;
    double until = 0;                             ///< game or real time at which the wait is over
    long afterFrame = 0;                          ///< the wait cannot end in this frame or an earlier one
    std::shared_ptr<struct RoutineControl> other; ///< the routine waited for
};

/// Shared between a running routine and the handles to it.
struct RoutineControl {
    std::coroutine_handle<> handle;
    Component* owner = nullptr;
    RoutineWait wait;
    bool done = false;      ///< finished or stopped
    bool executing = false; ///< its code is on the stack right now
    bool cancelled = false;
};

/// The return type of a routine function. Hand it to Component::startRoutine, or co_await it
/// from another routine.
class Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineControl> control = std::make_shared<RoutineControl>();
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy(); // never started
    }

    /// Awaiting a routine from another routine starts it on the same owner and waits for it.
    struct Awaiter;
    Awaiter operator co_await() &&;

    std::coroutine_handle<promise_type> release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

/// A handle to a started routine: ask whether it still runs, stop it, or co_await its end.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineControl> c) : control_(std::move(c)) {}
    bool running() const { return control_ && !control_->done; }
    void stop();
    const std::shared_ptr<RoutineControl>& control() const { return control_; }

    bool await_ready() const { return !running(); }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const {}

private:
    std::shared_ptr<RoutineControl> control_;
};

struct Routine::Awaiter {
    Routine routine;
    RoutineHandle started;
    bool await_ready() const { return false; }
    bool await_suspend(std::coroutine_handle<> caller);
    void await_resume() const {}
};

/// Awaitable waits. A routine's code calls these as `co_await waitSeconds(2);`.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const {}
};
WaitAwaiter waitSeconds(double gameSeconds);
WaitAwaiter waitRealSeconds(double realSeconds);
WaitAwaiter nextFrame();

/// Runs every routine of the game. One per process; the runtime resumes it once a frame.
class RoutineScheduler {
public:
    static RoutineScheduler& get();

    /// Runs a routine at once up to its first wait and keeps it if it has not ended.
    RoutineHandle start(Component& owner, Routine routine);
    /// Resumes every routine whose wait is over (routines started during this pass wait for
    /// the next frame).
    void resumeReady();
    /// Ends one routine now, or, when its code is running, as soon as it next waits.
    void stop(RoutineControl& control);
    /// Ends every routine of this owner.
    void stopAll(const Component& owner);
    /// Ends every routine (scene change in tests, runtime reset).
    void clear();
    std::size_t size() const { return running_.size(); }
    /// Routines that have not ended (size() counts ended ones too until the next resume pass).
    std::size_t liveCount() const;

    /// The routine whose code is running now, if any (waits attach to it).
    RoutineControl* current() const { return executing_.empty() ? nullptr : executing_.back(); }

private:
    void resume(const std::shared_ptr<RoutineControl>& control);
    void finish(RoutineControl& control);
    bool ready(const RoutineControl& control) const;

    std::vector<std::shared_ptr<RoutineControl>> running_;
    std::vector<RoutineControl*> executing_;
};

} // namespace nj
