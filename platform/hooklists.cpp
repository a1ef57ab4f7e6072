/*
 * Keeps one vector of raw component pointers per hook, sorted by sequence number, and edits them
 * as components change state. Relist works out which lists a component belongs in and touches only
 * those that differ from its recorded ones. The sorting permits binary search and lets a walk find
 * its place again after an edit.
 */
#include "platform/hooklists.h"

#include "platform/component.h"

#include <algorithm>

namespace platform {

std::uint64_t HookLists::SequenceOf(const Component& component) {
    return component.sequence_;
}

void HookLists::Enlist(Component& component) {
    component.sequence_ = nextSequence_++;
}

void HookLists::Relist(Component& component) {
    std::uint8_t wanted = 0;
    if (component.created_ && !component.destroyed_ && component.gameObject().activeInHierarchy()) {
        wanted = component.started_
                     ? static_cast<std::uint8_t>(component.hooks_ & ~HookBit(Hook::FirstFrame))
                     : HookBit(Hook::FirstFrame);
    }
    // With hooks_ 5 (first frame and frame), starting changes listed_ 1 to wanted 4; the
    // difference, 5, means leaving list 0 and joining list 2.
    const std::uint8_t changed = wanted ^ component.listed_;
    for (std::size_t hook = 0; hook < kHookCount; ++hook) {
        const std::uint8_t bit = HookBit(static_cast<Hook>(hook));
        if ((changed & bit) == 0) {
            continue;
        }
        if ((wanted & bit) != 0) {
            Insert(lists_[hook], component);
        } else {
            Remove(lists_[hook], component);
        }
    }
    component.listed_ = wanted;
}

void HookLists::DropDestroyed() {
    for (List& list : lists_) {
        // The lists own nothing, so destroyed components must leave them before their memory is
        // freed.
        if (std::erase_if(list.members, [](const Component* c) { return c->destroyed_; }) > 0) {
            ++list.changes;
        }
    }
}

// Index of the first member numbered above the sequence, which itself need not be listed: in 3, 5,
// 9 the sequence 5 gives 2, and once 5 has left it gives 1, still member 9.
std::size_t HookLists::After(const List& list, std::uint64_t sequence) {
    const auto at =
        std::upper_bound(list.members.begin(), list.members.end(), sequence,
                         [](std::uint64_t s, const Component* c) { return s < c->sequence_; });
    return static_cast<std::size_t>(at - list.members.begin());
}

void HookLists::Insert(List& list, Component& component) {
    // Most joins come in creation order, at the end.
    if (list.members.empty() || list.members.back()->sequence_ < component.sequence_) {
        list.members.push_back(&component);
    } else {
        list.members.insert(list.members.begin() +
                                static_cast<std::ptrdiff_t>(After(list, component.sequence_)),
                            &component);
    }
    ++list.changes;
}

void HookLists::Remove(List& list, Component& component) {
    const auto at =
        std::lower_bound(list.members.begin(), list.members.end(), component.sequence_,
                         [](const Component* c, std::uint64_t s) { return c->sequence_ < s; });
    if (at != list.members.end() && *at == &component) {
        list.members.erase(at);
        ++list.changes;
    }
}

} // namespace platform
