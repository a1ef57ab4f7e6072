#pragma once

#include "inventory/ItemInstance.h"
#include "platform/component.h"
#include "platform/geometry.h"

// A slot that shows one item: a tile of the inventory window, or the using slot.
class ItemSlot : public platform::Component {
public:
    const ItemInstance* item = nullptr;
    platform::Weak<ItemSlot> usingSlot;
    platform::Vec3 scale = platform::Vec3::One();

    // Stores the slot's normal scale.
    void SetScale(platform::Vec3 defaultScale) { scale = defaultScale; }
    void Hide() { transform().localScale = platform::Vec3::Zero(); }
    void Show() { transform().localScale = scale; }
};
