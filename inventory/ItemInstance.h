#pragma once

#include <string>

// An item definition shared by every scene: the serial is the item's only key.
struct ItemInstance {
    std::string serial;
    std::string image;
};
