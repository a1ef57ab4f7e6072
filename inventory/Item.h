#pragma once

#include "platform/component.h"
#include "platform/geometry.h"

#include <cstdint>
#include <string>

// An item lying in a room. A held item's object stays in its room, shrunk to nothing.
class Item : public platform::Component {
public:
    enum class ItemState : std::int32_t { InEnvironment = 0, InInventory = 1 };

    std::string serial;
    // The object's local scale when the component was created.
    platform::Vec3 scale = platform::Vec3::One();
    // The picture the pop-up shows when the item is picked up.
    std::string inventorySprite;

    ItemState stateProperty() const { return _state; }
    // InInventory shrinks the object to zero scale; InEnvironment gives it back `scale`.
    void stateProperty(ItemState state);

    void OnCreated() override;

private:
    ItemState _state = ItemState::InEnvironment;
};
