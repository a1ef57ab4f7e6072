#pragma once

#include <memory>
#include <string>

// An item definition shared by every scene: the serial is the item's only key.
struct ItemInstance {
    std::string serial;
    // The picture shown in an inventory tile and in the using slot.
    std::string image;
};

// Definitions are assets: every holder shares the catalogue's own object.
using ItemDefinition = std::shared_ptr<const ItemInstance>;
