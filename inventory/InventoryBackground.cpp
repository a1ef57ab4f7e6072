/*
 * Closes the open inventory window when its backdrop is clicked and leaves the button at its
 * shared normal scale.
 */
#include "inventory/InventoryBackground.h"

#include "base/GlobalProperties.h"
#include "inventory/InventoryButton.h"
#include "inventory/InventoryManager.h"

void InventoryBackground::ClickEvent() {
    const InventoryManager* inventory = GlobalProperties::Inventory();
    InventoryButton* button = GlobalProperties::InventoryButton();
    if (inventory == nullptr || !inventory->IsWindowOpen() || button == nullptr) {
        return;
    }
    button->CloseInventory();
    // This must follow CloseInventory, which leaves the button at 1.200049.
    button->transform().localScale = InventoryButton::scale;
}
