/*
 * Runs coroutines that wait on game time, real time or frames, and lets one routine await another.
 * Each started routine has one RoutineState, shared by its whole chain of nested routines through
 * the promise's root pointer; its leaf is the innermost coroutine, the one to resume. A wait
 * records its kind and deadline there and returns control to Resume, and RunDue later picks the
 * state up again. Ended or stopped states stay in the list until Sweep, which must not run while a
 * routine is executing.
 */
#include "platform/routine.h"

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/time.h"

#include <algorithm>

namespace platform {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) const noexcept {
    auto& promise = finished.promise();
    if (promise.parent) {
        // The parent becomes the leaf again before control passes straight to it, so its next wait
        // is recorded against the right coroutine.
        promise.root->leaf = promise.parent;
        return promise.parent;
    }
    // The outermost routine stays suspended at its end, so Resume can still read its error and
    // Sweep can destroy its frame.
    promise.root->finished = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) const noexcept {
    auto& promise = child.promise();
    // The root is handed down at each level, so a wait inside a deeply nested child still reaches
    // the one shared state.
    promise.root = parent.promise().root;
    promise.parent = parent;
    promise.root->leaf = child;
    return child;
}

void Routine::ChildAwaiter::await_resume() const {
    if (child.promise().error) {
        std::rethrow_exception(child.promise().error);
    }
}

namespace {
void Suspend(Routine::Handle h, WaitKind kind, double until) {
    RoutineState& root = *h.promise().root;
    root.leaf = h;
    root.wait = kind;
    root.until = until;
    root.suspendedInFrame = root.scheduler->time().frameCount();
}
} // namespace

void WaitSeconds::await_suspend(Routine::Handle h) const {
    const Time& time = h.promise().root->scheduler->time();
    Suspend(h, WaitKind::GameTime, time.time() + seconds);
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    const Time& time = h.promise().root->scheduler->time();
    Suspend(h, WaitKind::RealTime, time.unscaledTime() + seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const {
    Suspend(h, WaitKind::Frame, 0);
}

Routine WaitUntil(std::function<bool()> condition, double period) {
    do {
        co_await WaitSeconds{period};
    } while (!condition());
}

RoutineScheduler::~RoutineScheduler() {
    // Destroying the top frame is enough: an awaited child is owned by a Routine object living in
    // its parent's frame.
    for (auto& state : states_) {
        state->top.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    auto state = std::make_unique<RoutineState>();
    state->scheduler = this;
    state->id = nextId_++;
    state->owner = &owner;
    state->top = routine.Release();
    if (!state->top) {
        return {};
    }
    state->top.promise().root = state.get();
    state->leaf = state->top;
    RoutineState& ref = *state;
    // The handle is copied first because the sweep below may free the state.
    const RoutineHandle handle{ref.id};
    states_.push_back(std::move(state));
    Resume(ref);
    // A routine that ended without waiting is swept here, taking `ref` with it.
    if (walking_ == 0) {
        Sweep();
    }
    return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& state : states_) {
        if (state->id == handle.id) {
            // Only marked here; a routine may stop itself, and its frame must survive until it
            // suspends.
            state->stopped = true;
        }
    }
    if (walking_ == 0) {
        Sweep();
    }
}

void RoutineScheduler::StopAllOf(const Component& owner) {
    for (auto& state : states_) {
        if (state->owner == &owner) {
            state->stopped = true;
        }
    }
    if (walking_ == 0) {
        Sweep();
    }
}

void RoutineScheduler::RunDue() {
    ++walking_;
    // Routines started during the walk land past this count and are not visited. Sweeping is held
    // off meanwhile, so the indices stay valid.
    const std::size_t count = states_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& state = *states_[i];
        if (IsDue(state)) {
            Resume(state);
        }
    }
    --walking_;
    Sweep();
}

std::size_t RoutineScheduler::pendingCount() const {
    return static_cast<std::size_t>(std::count_if(
        states_.begin(), states_.end(), [](const auto& s) { return !s->stopped && !s->finished; }));
}

bool RoutineScheduler::IsDue(const RoutineState& state) const {
    if (state.stopped || state.finished || state.running) {
        return false;
    }
    const Component& owner = *state.owner;
    // A routine suspended in frame 10 runs in frame 11 at the earliest, even after a zero-second
    // wait. An inactive owner only postpones it: the deadline is absolute and keeps approaching.
    if (state.suspendedInFrame >= time_.frameCount() || owner.destroyed() ||
        !owner.gameObject().activeInHierarchy()) {
        return false;
    }
    // Frame times are sums of 1/60 s: without a tolerance a 4 s wait could take 241 frames.
    constexpr double kTolerance = 1e-9;
    switch (state.wait) {
    case WaitKind::GameTime:
        return time_.time() + kTolerance >= state.until;
    case WaitKind::RealTime:
        return time_.unscaledTime() + kTolerance >= state.until;
    case WaitKind::Frame:
    case WaitKind::None:
        return true;
    }
    return true;
}

void RoutineScheduler::Resume(RoutineState& state) {
    state.running = true;
    ++walking_;
    state.wait = WaitKind::None;
    state.leaf.resume();
    --walking_;
    state.running = false;
    // A child's error is rethrown in its parent, so only one that nobody caught arrives here.
    if (state.finished && state.top.promise().error) {
        ReportError(*state.owner, "routine", state.top.promise().error);
    }
}

void RoutineScheduler::Sweep() {
    // A routine's frame is only destroyed when no routine is running, since the running one
    // may be the very routine being stopped.
    std::vector<Routine::Handle> dead;
    std::erase_if(states_, [&dead](const std::unique_ptr<RoutineState>& state) {
        if (state->running || !(state->stopped || state->finished)) {
            return false;
        }
        dead.push_back(state->top);
        return true;
    });
    // Frames are destroyed after the list is settled, since destructors of a routine's locals may
    // call back into the scheduler.
    for (Routine::Handle handle : dead) {
        handle.destroy();
    }
}

} // namespace platform
