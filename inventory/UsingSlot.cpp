#include "inventory/UsingSlot.h"

#include "core/GameController.h"
#include "core/GlobalProperties.h"
#include "inventory/ItemSlot.h"

void UsingSlot::OnFirstFrame() {
    gameController = GlobalProperties::GameController();
    scale = transform().localScale;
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
    if (const GameController* controller = gameController.get();
        controller != nullptr && controller->isInputLocked) {
        return;
    }
    Clear();
    OnItemCleared();
}
