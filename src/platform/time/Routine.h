#pragma once
// Timed routines as C++20 coroutines: `co_await WaitForSeconds{2}` and friends.
// A routine belongs to the component that started it and stops with it.

#include <coroutine>
#include <functional>
#include <memory>

namespace eng {

class Engine;
class Component;
struct LifeToken;

struct RoutineState {
    std::coroutine_handle<> handle;
    Engine* engine = nullptr;
    std::shared_ptr<LifeToken> owner;  // the starting component's liveness
    bool started = false;
    bool running = false;
    bool done = false;
    bool stopped = false;
    std::uint64_t serial = 0;  // bumps at every wait, so stale wake-ups are ignored
    std::function<bool()> until;  // WaitUntil predicate
    ~RoutineState();
    /// Ends the routine; its frame is freed now or, when it is running, once it yields.
    void stop();
    /// Frees the coroutine's frame unless it is running.
    void destroyFrame();
};

/// The return type of a routine body.
class Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
        Routine get_return_object() {
            state->handle = std::coroutine_handle<promise_type>::from_promise(*this);
            return Routine(state);
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    Routine(Routine&&) = default;
    Routine& operator=(Routine&&) = default;
    ~Routine();
    std::shared_ptr<RoutineState> release() { return std::move(state_); }

private:
    std::shared_ptr<RoutineState> state_;
};

/// Handle to a started routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    /// Whether the routine still runs.
    bool running() const { return state_ && !state_->done && !state_->stopped; }
    explicit operator bool() const { return state_ != nullptr; }
    const std::shared_ptr<RoutineState>& state() const { return state_; }
    void stop() {
        if (state_) state_->stop();
    }

private:
    std::shared_ptr<RoutineState> state_;
};

namespace detail {
void scheduleGameWait(const std::shared_ptr<RoutineState>& s, float seconds);
void scheduleRealWait(const std::shared_ptr<RoutineState>& s, float seconds);
void scheduleFrameWait(const std::shared_ptr<RoutineState>& s);
void scheduleEndOfFrame(const std::shared_ptr<RoutineState>& s);
void scheduleUntil(const std::shared_ptr<RoutineState>& s, std::function<bool()> pred);
}  // namespace detail

/// Waits seconds of game time (stands still at time scale 0); always at least one frame.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        detail::scheduleGameWait(h.promise().state, seconds);
    }
    void await_resume() const noexcept {}
};

/// Waits seconds of real time (runs on at time scale 0).
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        detail::scheduleRealWait(h.promise().state, seconds);
    }
    void await_resume() const noexcept {}
};

/// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        detail::scheduleFrameWait(h.promise().state);
    }
    void await_resume() const noexcept {}
};

/// Waits until the end of this frame.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        detail::scheduleEndOfFrame(h.promise().state);
    }
    void await_resume() const noexcept {}
};

/// Waits, checking once a frame, until the predicate holds.
struct WaitUntil {
    std::function<bool()> pred;
    bool await_ready() const { return pred && pred(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        detail::scheduleUntil(h.promise().state, pred);
    }
    void await_resume() const noexcept {}
};

}  // namespace eng
