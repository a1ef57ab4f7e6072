#include "inventory/UsingSlot.h"

#include "base/GameControllerBase.h"
#include "base/GlobalProperties.h"
#include "inventory/ItemSlot.h"

// Taken at creation: the game controller hides the slot on its own first frame, which may
// come before this component's.
void UsingSlot::OnCreated() {
    scale = transform().localScale;
}

void UsingSlot::OnFirstFrame() {
    gameController = GlobalProperties::Controller();
}

void UsingSlot::AddItem(const ItemDefinition& item) {
    if (auto* slot = gameObject().GetComponent<ItemSlot>()) {
        slot->item = item;
    }
    OnUsingItem(*item);
}

void UsingSlot::Clear() {
    if (auto* slot = gameObject().GetComponent<ItemSlot>()) {
        slot->RemoveItem();
    }
}

void UsingSlot::OnPressed() {
    if (const GameControllerBase* controller = gameController.get();
        controller != nullptr && (controller->isInputLocked || controller->inventoryHoldsInput)) {
        return;
    }
    Clear();
    OnItemCleared();
}
