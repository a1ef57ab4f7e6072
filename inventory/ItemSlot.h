#pragma once

#include "inventory/ItemInstance.h"
#include "platform/component.h"
#include "platform/geometry.h"

// A slot that shows one item: a tile of the inventory window, or the using slot. Its first
// child carries the image of the item's picture.
class ItemSlot final : public platform::Component {
public:
    ItemDefinition item;
    // On a tile: the using slot's ItemSlot; scene data.
    platform::Weak<ItemSlot> usingSlot;
    platform::Vec3 scale = platform::Vec3::One();

    // Stores the slot's normal scale.
    void SetScale(platform::Vec3 defaultScale) { scale = defaultScale; }
    // Puts the catalogue's definition of the item into the using slot and shows its picture.
    void AddItem(const ItemInstance& chosen);
    // Empties this slot and hides its picture.
    void RemoveItem();
    void Hide() { transform().localScale = platform::Vec3::Zero(); }
    void Show() { transform().localScale = scale; }
    // Chooses this tile's item for use; the window closes at the end of the frame.
    void UseItem();

    // A pressed tile chooses its item; the window's input lock does not stop it.
    void OnPressed() override;
    // Closes the window after a choice. Until then the open window still covers the room, so
    // the press that chose the item reaches nothing under the tile.
    void OnEndOfFrame() override;

private:
    bool closeAfterChoice_ = false;
};
