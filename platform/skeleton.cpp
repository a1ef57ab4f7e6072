#include "platform/skeleton.h"

#include <algorithm>

namespace platform {

void SkeletonAnimation::AddSlot(SkeletonSlot slot) {
    if (FindSlot(slot.name) == nullptr) {
        slots_.push_back(std::move(slot));
    }
}

namespace {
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

bool SkeletonAnimation::SetAttachment(std::string_view slot, std::string_view attachment) {
    SkeletonSlot* target = Slot(slot);
    if (target == nullptr) {
        return false;
    }
    if (target->attachment != attachment) {
        target->attachment = attachment;
        SlotChanged.Raise(*this, *target);
    }
    return true;
}

bool SkeletonAnimation::SetColor(std::string_view slot, Color color) {
    SkeletonSlot* target = Slot(slot);
    if (target == nullptr) {
        return false;
    }
    if (target->color != color) {
        target->color = color;
        SlotChanged.Raise(*this, *target);
    }
    return true;
}

} // namespace platform
