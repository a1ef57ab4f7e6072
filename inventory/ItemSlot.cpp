/*
 * Turns a press on an inventory tile into the item in use. OnPressed calls UseItem, which has
 * AddItem fill the using slot and sets a flag; OnEndOfFrame reads that flag and closes the window
 * through the inventory button.
 */
#include "inventory/ItemSlot.h"

#include "base/GlobalProperties.h"
#include "inventory/InventoryButton.h"
#include "inventory/InventoryManager.h"
#include "inventory/UsingSlot.h"
#include "platform/ui.h"

namespace {
platform::GameObject* FirstChild(const platform::Component& slot) {
    platform::Transform* child = slot.transform().GetChild(0);
    return child != nullptr ? &child->gameObject() : nullptr;
}
} // namespace

void ItemSlot::AddItem(const ItemInstance& chosen) {
    const InventoryManager* inventory = GlobalProperties::Inventory();
    // Looked up again by serial because the using slot stores a shared definition, which a plain
    // reference cannot provide.
    ItemDefinition entry =
        inventory != nullptr ? inventory->FindInCatalogue(chosen.serial) : nullptr;
    ItemSlot* target = usingSlot.get();
    if (entry == nullptr || target == nullptr) {
        return;
    }
    if (auto* slot = target->gameObject().GetComponent<UsingSlot>()) {
        // This raises UsingItem before the picture below is set, so listeners run while the slot
        // still shows its former picture.
        slot->AddItem(entry);
    }
    if (platform::GameObject* image = FirstChild(*target)) {
        if (auto* picture = image->GetComponent<platform::UIImage>()) {
            picture->sprite = chosen.image;
        }
        image->SetActive(true);
    }
}

void ItemSlot::RemoveItem() {
    if (platform::GameObject* image = FirstChild(*this)) {
        if (auto* picture = image->GetComponent<platform::UIImage>()) {
            picture->sprite.clear();
        }
        image->SetActive(false);
    }
    item = nullptr;
}

void ItemSlot::UseItem() {
    const InventoryManager* inventory = GlobalProperties::Inventory();
    if (ItemDefinition entry = inventory != nullptr && item != nullptr
                                   ? inventory->FindInCatalogue(item->serial)
                                   : nullptr) {
        AddItem(*entry);
    }
    // Set even when the look-up finds nothing, so pressing a filled tile closes the window in
    // either case.
    closeAfterChoice_ = true;
}

void ItemSlot::OnEndOfFrame() {
    if (!closeAfterChoice_) {
        return;
    }
    closeAfterChoice_ = false;
    if (auto* button = GlobalProperties::InventoryButton()) {
        button->CloseOpenInventory();
    }
}

void ItemSlot::OnPressed() {
    // The using slot carries an ItemSlot too. Its presses belong to UsingSlot, which empties it,
    // so they must not choose the item again here.
    if (item == nullptr || gameObject().GetComponent<UsingSlot>() != nullptr) {
        return;
    }
    UseItem();
}
