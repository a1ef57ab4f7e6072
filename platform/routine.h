#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

class Component;
class RoutineScheduler;
class Time;
struct RoutineState;

// A resumable routine: a coroutine that waits game time, real time or frames. Start it with
// Component::StartRoutine; inside, `co_await` another Routine to run it to its end.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) const noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* root = nullptr;
        std::coroutine_handle<> parent;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle parent) const noexcept;
        void await_resume() const;
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Runs this routine inside the awaiting one; its error, if any, passes to the awaiter.
    ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{handle_}; }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

// Identifies one started routine; stays valid (and harmless) after the routine ended.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

enum class WaitKind { None, GameTime, RealTime, Frame };

// The bookkeeping of one started routine; owned by the scheduler.
struct RoutineState {
    RoutineScheduler* scheduler = nullptr;
    std::uint64_t id = 0;
    Component* owner = nullptr;
    Routine::Handle top;
    std::coroutine_handle<> leaf;
    WaitKind wait = WaitKind::None;
    double until = 0;
    std::int64_t suspendedInFrame = 0;
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

// Suspends the routine for seconds of scaled game time; stands still while time scale is 0.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Suspends the routine for seconds of unscaled time.
struct WaitRealSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Suspends the routine until the routine step of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits `period` seconds of game time, again and again, until the condition holds after a wait
// (it is first tested after one period). `co_await` it inside a routine.
Routine WaitUntil(std::function<bool()> condition, double period);

// Runs routines in the order they were started. A routine is due in a frame later than the
// one it suspended in, once its wait has elapsed on the clock sampled for that frame.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Starts a routine for its owner and runs it up to its first wait.
    RoutineHandle Start(Component& owner, Routine routine);
    // Stops a routine; one that is running right now ends at its next wait.
    void Stop(RoutineHandle handle);
    void StopAllOf(const Component& owner);
    // Resumes every due routine whose owner's object is active.
    void RunDue();
    // Routines started and not yet ended.
    std::size_t pendingCount() const;
    const Time& time() const { return time_; }

private:
    void Resume(RoutineState& state);
    bool IsDue(const RoutineState& state) const;
    void Sweep();

    const Time& time_;
    std::vector<std::unique_ptr<RoutineState>> states_;
    std::uint64_t nextId_ = 1;
    int walking_ = 0;
};

} // namespace platform
