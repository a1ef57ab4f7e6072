#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class Component;

// The engine's walks over components, one per hook.
enum class Hook : std::uint8_t { FirstFrame, PhysicsStep, Frame, EndOfFrame, Gui };
inline constexpr std::size_t kHookCount = 5;

constexpr std::uint8_t HookBit(Hook hook) {
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(hook));
}

// For each hook, the components the engine calls it on, in creation order: the first-frame list
// holds the created, unstarted components of active objects; the others hold the started
// components of active objects whose type overrides the hook. The lists follow the components
// as they are created, started, activated and deactivated, so a walk never passes over an
// inactive object's components; destroyed ones leave in the flush (walks skip them), and a
// component's `enabled` flag is read as the walk reaches it.
class HookLists {
public:
    // Numbers a new component: its place in creation order.
    void Enlist(Component& component);
    // Brings the component's list entries up to its present state.
    void Relist(Component& component);
    // Takes the destroyed components out of every list.
    void DropDestroyed();

    // Calls `visit` on every component of the hook's list in creation order, including those that
    // join it ahead of the walk's position meanwhile; components numbered after the walk began
    // wait for the next walk.
    template <class F> void Walk(Hook hook, F&& visit);

private:
    struct List {
        std::vector<Component*> members;
        // Counts insertions and removals, so a walk knows when to find its place again.
        std::uint64_t changes = 0;
    };

    static std::size_t After(const List& list, std::uint64_t sequence);
    static void Insert(List& list, Component& component);
    static void Remove(List& list, Component& component);
    static std::uint64_t SequenceOf(const Component& component);

    std::array<List, kHookCount> lists_;
    std::uint64_t nextSequence_ = 0;
};

template <class F> void HookLists::Walk(Hook hook, F&& visit) {
    List& list = lists_[static_cast<std::size_t>(hook)];
    const std::uint64_t limit = nextSequence_;
    std::size_t i = 0;
    while (i < list.members.size()) {
        Component& component = *list.members[i];
        const std::uint64_t sequence = SequenceOf(component);
        if (sequence >= limit) {
            return;
        }
        const std::uint64_t changes = list.changes;
        visit(component);
        i = list.changes == changes ? i + 1 : After(list, sequence);
    }
}

} // namespace platform
