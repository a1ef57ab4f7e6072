/*
 * Turns each frame into hook calls on the scene's components, made in a fixed order over the scene
 * manager's hook lists. Component hooks called here run inside Guarded, so one that throws loses
 * only its own call. Presses take another route: a screen point picks one object, whose components
 * are then called in turn.
 */
#include "platform/engine.h"

#include "platform/component.h"
#include "platform/render.h"
#include "platform/ui.h"

#include <algorithm>

namespace platform {

namespace {
Engine* current = nullptr;

bool Reachable(const Component& c) {
    return c.started() && c.isActiveAndEnabled();
}
} // namespace

Engine::Engine(const std::filesystem::path& dataDir, std::unique_ptr<Clock> clock)
    : clock_(std::move(clock)), storage_(dataDir, &log_), prefs_(dataDir / "prefs.json", &log_) {
    if (current != nullptr) {
        throw GameError("an engine is already running");
    }
    // Set last, so a constructor that throws leaves the earlier engine current.
    current = this;
}

Engine::~Engine() {
    // Scenes go while this engine is still current, so code run by the unload can use the
    // shorthands, and preferences it sets precede the save.
    scenes_.UnloadAll();
    prefs_.Save();
    current = nullptr;
}

Engine& Engine::Current() {
    if (current == nullptr) {
        throw GameError("no engine is running");
    }
    return *current;
}

bool Engine::HasCurrent() {
    return current != nullptr;
}

void Engine::Frame(double unscaledDelta) {
    time_.BeginFrame(unscaledDelta);
    input_.BeginFrame();
    audio_.Update(unscaledDelta);
    PhysicsSteps();
    DeliverPresses();
    // A component started here gets its per-frame hook in this same frame; its physics hook waits
    // for a later frame's steps.
    CallFirstFrame();
    CallStarted(Hook::Frame, "frame", [](Component& c) { c.OnFrame(); });
    routines_.RunDue();
    CallStarted(Hook::EndOfFrame, "end of frame", [](Component& c) { c.OnEndOfFrame(); });
    gui_.Begin();
    CallStarted(Hook::Gui, "gui", [](Component& c) { c.OnGui(); });
    scenes_.Flush();
    prefs_.Save();
}

// The hook lists hold only started components of active objects; destroyed ones wait there for
// the flush.
template <class Call> void Engine::CallStarted(Hook hook, const char* where, Call call) {
    scenes_.hooks().Walk(hook, [&](Component& c) {
        if (c.enabled && !c.destroyed_) {
            Guarded(c, where, [&] { call(c); });
        }
    });
}

void Engine::CallFirstFrame() {
    HookLists& hooks = scenes_.hooks();
    hooks.Walk(Hook::FirstFrame, [&hooks](Component& c) {
        if (c.enabled && !c.destroyed_) {
            // Set before the hook runs, so a first-frame hook that throws is not called again. A
            // disabled component keeps its place in the list until a frame finds it enabled.
            c.started_ = true;
            hooks.Relist(c);
            Guarded(c, "first frame", [&c] { c.OnFirstFrame(); });
        }
    });
}

void Engine::PhysicsSteps() {
    while (time_.BeginPhysicsStep()) {
        CallStarted(Hook::PhysicsStep, "physics step", [](Component& c) { c.OnPhysicsStep(); });
        physics_.UpdateContacts();
        time_.EndPhysicsStep();
    }
}

namespace {
// A UI element under the point is pressed first, since it is drawn over the world; otherwise the
// collider nearest the camera, equal depths keeping creation order.
GameObject* PressTarget(const Physics2D& physics, Vec2 screen) {
    if (GameObject* element = FrontMostUIElementAt(screen)) {
        return element;
    }
    const Camera* camera = Camera::main();
    if (camera == nullptr) {
        return nullptr;
    }
    const auto hits = physics.OverlapPointAll(camera->ScreenToWorldPoint(screen).xy());
    // The smallest z wins and the first of equals is kept: depths 2, -1, -1 pick the second hit.
    const auto nearest = std::min_element(hits.begin(), hits.end(), [](auto* a, auto* b) {
        return a->transform().position().z < b->transform().position().z;
    });
    return nearest == hits.end() ? nullptr : &(*nearest)->gameObject();
}

template <class Hook> void CallOnObject(GameObject& object, const char* where, Hook hook) {
    // Indexed, with the size read anew each time, because a hook may attach a component and
    // reallocate the vector.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        if (Reachable(c)) {
            Guarded(c, where, [&] { hook(c); });
        }
    }
}
} // namespace

void Engine::DeliverPresses() {
    if (input_.GetButtonDown()) {
        pressed_ = PressTarget(physics_, input_.position());
        if (GameObject* target = pressed_.get()) {
            CallOnObject(*target, "press", [](Component& c) { c.OnPressed(); });
        }
    }
    if (input_.GetButton()) {
        // The target stays the one chosen at the press, wherever the pointer moves, and its first
        // drag comes in the same frame as the press.
        if (GameObject* target = pressed_.get()) {
            CallOnObject(*target, "drag", [](Component& c) { c.OnDragged(); });
        }
    } else {
        pressed_ = nullptr;
    }
}

} // namespace platform
