#pragma once
// Timed routines are C++20 coroutines owned by a component:
//
//   Routine Game::openWinLayer(float time) {
//       co_await wait::seconds(time);   // game time: held by time scale 0
//       WinLayer->setActive(true);
//   }
//
// A routine runs until its first wait when started, then resumes from the
// engine's frame loop. It dies with its owner (object deactivated or
// destroyed) or when stopped; the coroutine frame is destroyed then.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class RoutineScheduler;
struct RoutineEntry;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineEntry* entry = nullptr;
        std::coroutine_handle<> parent;  // the routine awaiting this one, if nested
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // `co_await child()` runs the child inside the caller's routine.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const;
    };
    NestedAwaiter operator co_await() & { return NestedAwaiter{handle_}; }
    NestedAwaiter operator co_await() && { return NestedAwaiter{handle_}; }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Identifies a started routine; stays harmless after the routine ends.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Routine };

namespace wait {
struct Awaiter {
    WaitKind kind;
    double amount = 0;
    std::uint64_t routineId = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
// Seconds of game time (scaled; time scale 0 holds the wait).
inline Awaiter seconds(double s) { return {WaitKind::GameSeconds, s}; }
// Seconds of real time, unaffected by the time scale.
inline Awaiter realSeconds(double s) { return {WaitKind::RealSeconds, s}; }
inline Awaiter nextFrame() { return {WaitKind::NextFrame}; }
inline Awaiter endOfFrame() { return {WaitKind::EndOfFrame}; }
// Until a routine started elsewhere has finished (or was stopped).
inline Awaiter routine(RoutineHandle h) { return {WaitKind::Routine, 0, h.id}; }
}  // namespace wait

}  // namespace engine
