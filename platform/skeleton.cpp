/*
 * Keeps a skeleton's slots in a list searched by name; both setters go through Change, which finds
 * the slot, stores a differing value and then raises the event.
 */
#include "platform/skeleton.h"

#include <algorithm>
#include <utility>

namespace platform {

void SkeletonAnimation::AddSlot(SkeletonSlot slot) {
    if (FindSlot(slot.name) == nullptr) {
        // Growing the vector can move the slots, so a pointer from an earlier FindSlot must not be
        // used after this.
        slots_.push_back(std::move(slot));
    }
}

namespace {
// Constness follows the list passed in: FindSlot gets a read-only pointer, Slot a writable one.
template <class Slots> auto* Named(Slots& slots, std::string_view name) {
    const auto found = std::find_if(slots.begin(), slots.end(),
                                    [name](const SkeletonSlot& slot) { return slot.name == name; });
    return found != slots.end() ? &*found : nullptr;
}
} // namespace

const SkeletonSlot* SkeletonAnimation::FindSlot(std::string_view name) const {
    return Named(slots_, name);
}

SkeletonSlot* SkeletonAnimation::Slot(std::string_view name) {
    return Named(slots_, name);
}

template <class T>
bool SkeletonAnimation::Change(std::string_view slot, T SkeletonSlot::*field, T value) {
    SkeletonSlot* target = Slot(slot);
    if (target == nullptr) {
        return false;
    }
    if (target->*field != value) {
        target->*field = std::move(value);
        // Raised after the store, so handlers see the new value.
        SlotChanged.Raise(*this, *target);
    }
    return true;
}

bool SkeletonAnimation::SetAttachment(std::string_view slot, std::string_view attachment) {
    // T is deduced from both arguments, so the view must become a std::string to match the field.
    return Change(slot, &SkeletonSlot::attachment, std::string(attachment));
}

bool SkeletonAnimation::SetColor(std::string_view slot, Color color) {
    return Change(slot, &SkeletonSlot::color, color);
}

} // namespace platform
