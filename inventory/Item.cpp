/*
 * Hides and shows a room item by switching its scale between zero and the size stored at creation.
 */
#include "inventory/Item.h"

void Item::stateProperty(ItemState state) {
    _state = state;
    transform().localScale = state == ItemState::InInventory ? platform::Vec3::Zero() : scale;
}

void Item::OnCreated() {
    scale = transform().localScale;
}
