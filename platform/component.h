#pragma once

#include "platform/event.h"
#include "platform/hooklists.h"
#include "platform/object.h"
#include "platform/routine.h"

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

class Collider2D;

// Base of every behaviour attached to a scene object. The engine calls the hooks of created,
// enabled components on active objects, in the frame order of the engine.
class Component : public Tracked {
public:
    Component() = default;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const { return object_->transform(); }

    // A disabled component receives no frame or physics calls; its routines still run.
    bool enabled = true;

    // Whether the creation hook has run / the first-frame hook has run.
    bool created() const { return created_; }
    bool started() const { return started_; }
    // Marked for destruction with its object.
    bool destroyed() const { return destroyed_; }
    // Active object, enabled, not marked for destruction.
    bool isActiveAndEnabled() const;

    // Runs a routine owned by this component: it runs at once up to its first wait and dies with
    // the component.
    RoutineHandle StartRoutine(Routine routine);
    // Stops one routine of this component; a stopped routine's locals are destroyed.
    void StopRoutine(RoutineHandle handle);

    // Subscribes to an event for the component's lifetime: the one way a component holds a
    // subscription.
    template <class O, class... A, class F> void Listen(Event<O, A...>& event, F&& handler) {
        subscriptions_.push_back(event.Subscribe(std::forward<F>(handler)));
    }

    // Hooks, in the order the engine calls them within a frame.
    virtual void OnCreated() {}
    virtual void OnPhysicsStep() {}
    virtual void OnTriggerEnter(Collider2D&) {}
    virtual void OnTriggerStay(Collider2D&) {}
    virtual void OnTriggerExit(Collider2D&) {}
    virtual void OnCollisionStay(Collider2D&) {}
    virtual void OnCollisionExit(Collider2D&) {}
    virtual void OnPressed() {}
    virtual void OnDragged() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnEndOfFrame() {}
    virtual void OnGui() {}
    virtual void OnDestroyed() {}

private:
    friend class Engine;
    friend class GameObject;
    friend class HookLists;
    friend class SceneManager;

    GameObject* object_ = nullptr;
    // The place in creation order, the hooks the type overrides and the lists it is in.
    std::uint64_t sequence_ = 0;
    std::uint8_t hooks_ = 0;
    std::uint8_t listed_ = 0;
    bool created_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool destroyNotified_ = false;
    std::vector<Subscription> subscriptions_;
};

// The hooks a component type overrides, so the engine walks only the components that have a
// hook. (A hook must be accessible here, as a public override is.)
template <class T> constexpr std::uint8_t HooksOf() {
    auto bitIf = [](bool overrides, Hook hook) {
        return overrides ? HookBit(hook) : std::uint8_t{0};
    };
    using Plain = void (Component::*)();
    return static_cast<std::uint8_t>(
        HookBit(Hook::FirstFrame) |
        bitIf(!std::is_same_v<decltype(&T::OnPhysicsStep), Plain>, Hook::PhysicsStep) |
        bitIf(!std::is_same_v<decltype(&T::OnFrame), Plain>, Hook::Frame) |
        bitIf(!std::is_same_v<decltype(&T::OnEndOfFrame), Plain>, Hook::EndOfFrame) |
        bitIf(!std::is_same_v<decltype(&T::OnGui), Plain>, Hook::Gui));
}

// Logs an error that escaped a hook, handler or routine of a component, in one line.
void ReportError(const Component& component, std::string_view where, std::exception_ptr error);

// Runs one hook of a component; whatever escapes it is logged and the frame goes on.
template <class F> void Guarded(Component& component, std::string_view where, F&& hook) {
    try {
        hook();
    } catch (...) {
        ReportError(component, where, std::current_exception());
    }
}

} // namespace platform
