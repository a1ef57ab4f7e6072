// The registry's look-ups of the inventory types.
#include "base/ComponentLookup.h"
#include "base/GlobalProperties.h"
#include "inventory/InventoryButton.h"
#include "inventory/InventoryManager.h"
#include "inventory/ItemInfoPopUp.h"
#include "inventory/ItemSlot.h"

using component_lookup::ComponentOf;
using component_lookup::ComponentOfNamed;

// Finds the component through the object named "Inventory". Callers test the result for null
// before using it.
InventoryManager* GlobalProperties::Inventory() {
    return ComponentOfNamed<InventoryManager>("Inventory");
}

::InventoryButton* GlobalProperties::InventoryButton() {
    return ComponentOfNamed<::InventoryButton>("InventoryButton");
}

// Unlike the look-ups by object name, this one follows the path "Canvas/UsingSlot" from the
// controller. It returns the slot's ItemSlot, not its UsingSlot component.
ItemSlot* GlobalProperties::UsingSlot() {
    return ComponentOf<ItemSlot>(component_lookup::ControllerChild("Canvas/UsingSlot"));
}

::ItemInfoPopUp* GlobalProperties::ItemInfoPopUp() {
    return ComponentOfNamed<::ItemInfoPopUp>("ItemInfoPopUp");
}
