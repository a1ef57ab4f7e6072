#include "inventory/InventoryManager.h"

#include "core/GameController.h"
#include "core/GlobalProperties.h"

using platform::Vec3;

void InventoryManager::OnFirstFrame() {
    defaultScale = transform().localScale;
    CloseWindow();
}

bool InventoryManager::CloseWindow() {
    if (transform().localScale == Vec3::Zero()) {
        return false;
    }
    transform().localScale = Vec3::Zero();
    if (auto* controller = GlobalProperties::GameController()) {
        controller->isInputLocked = false;
    }
    if (auto* background = inventoryBackground.get()) {
        background->SetActive(false);
        for (auto* panel : {InventoryLeftSidePanel.get(), InventoryRightSidePanel.get()}) {
            if (panel != nullptr) {
                panel->SetActive(false);
            }
        }
    }
    return true;
}

bool InventoryManager::IsWindowOpen() const {
    return transform().localScale != Vec3::Zero();
}
