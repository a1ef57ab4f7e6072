/*
 * Collects the direct children in a new vector of plain pointers; deeper descendants are left out.
 */
#include "inventory/ItemContainer.h"

std::vector<platform::GameObject*> ItemContainer::GetItems() const {
    std::vector<platform::GameObject*> children;
    for (platform::Transform* child : transform().children()) {
        children.push_back(&child->gameObject());
    }
    return children;
}
