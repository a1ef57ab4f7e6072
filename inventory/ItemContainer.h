#pragma once

#include "platform/component.h"

#include <vector>

// Lists the objects under its own, in child order.
class ItemContainer : public platform::Component {
public:
    // The direct children of this object.
    std::vector<platform::GameObject*> GetItems() const;
};
