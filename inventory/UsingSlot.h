#pragma once

#include "inventory/ItemInstance.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/geometry.h"

class GameControllerBase;

// The slot of the item in use, on "UsingSlot" under "Canvas"; the ItemSlot beside it holds
// the item. A tap empties it while input is unlocked.
class UsingSlot : public platform::Component {
public:
    platform::Weak<GameControllerBase> gameController;
    // The slot's local scale as built, which Show gives back.
    platform::Vec3 scale = platform::Vec3::One();
    // Raised when an item is put into the slot.
    platform::Event<UsingSlot, const ItemInstance&> UsingItem;
    // Raised when the player empties the slot by tapping it.
    platform::Event<UsingSlot> ItemCleared;

    // Stores the item in the slot's ItemSlot, then raises UsingItem.
    void AddItem(const ItemDefinition& item);
    // Empties the slot's ItemSlot without any event.
    void Clear();
    void Hide() { transform().localScale = platform::Vec3::Zero(); }
    void Show() { transform().localScale = scale; }

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnPressed() override;

protected:
    virtual void OnUsingItem(const ItemInstance& item) { UsingItem.Raise(item); }
    virtual void OnItemCleared() { ItemCleared.Raise(); }
};
