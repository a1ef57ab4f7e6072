#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/geometry.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One named part of a skeleton: the picture it shows (its attachment) and its tint, whose alpha
// hides the part at 0.
struct SkeletonSlot {
    std::string name;
    std::string attachment;
    Color color;
};

// A skeletal drawing of its object: named slots whose attachment can be swapped and whose colour
// can be changed. Changes go through the component, which raises SlotChanged for each real change.
class SkeletonAnimation final : public Component {
public:
    // Game-wide: a slot of some skeleton now shows another attachment or colour (for hosts).
    static inline Event<SkeletonAnimation, const SkeletonAnimation&, const SkeletonSlot&>
        SlotChanged;

    // Scene data: adds a slot; a second slot of the same name is ignored.
    void AddSlot(SkeletonSlot slot);
    // The slot of that name, or null.
    const SkeletonSlot* FindSlot(std::string_view name) const;
    const std::vector<SkeletonSlot>& slots() const { return slots_; }
    // Shows another attachment in the slot; false when the skeleton has no such slot.
    bool SetAttachment(std::string_view slot, std::string_view attachment);
    // Tints the slot; false when the skeleton has no such slot.
    bool SetColor(std::string_view slot, Color color);

private:
    SkeletonSlot* Slot(std::string_view name);
    // Sets one field of the slot, raising SlotChanged when it differs.
    template <class T> bool Change(std::string_view slot, T SkeletonSlot::*field, T value);

    std::vector<SkeletonSlot> slots_;
};

} // namespace platform
