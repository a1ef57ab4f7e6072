/*
 * Switches the inventory window through InventoryManager and keeps the button's picture and size
 * in step with it. OnClick asks the manager whether the window is open, so the button holds no
 * open flag of its own. Both directions still update the button when no manager is found.
 */
#include "inventory/InventoryButton.h"

#include "base/GlobalProperties.h"
#include "inventory/InventoryManager.h"
#include "platform/ui.h"
#include "presentation/AudioManager.h"

using platform::Vec3;

Vec3 InventoryButton::scale = Vec3::One();

// The icon scale goes into the static field and so applies to every instance, while the background
// scale belongs to this button alone.
void InventoryButton::SetScale(Vec3 mainScale, Vec3 iconScale) {
    backgroundScale = mainScale;
    scale = iconScale;
}

void InventoryButton::Hide() {
    transform().localScale = Vec3::Zero();
    if (auto* bg = background.get()) {
        bg->transform().localScale = Vec3::Zero();
    }
}

void InventoryButton::Show() {
    transform().localScale = scale;
    if (auto* bg = background.get()) {
        bg->transform().localScale = backgroundScale;
    }
}

void InventoryButton::OnClick() {
    const InventoryManager* inventory = GlobalProperties::Inventory();
    if (inventory != nullptr && inventory->IsWindowOpen()) {
        CloseInventory();
    } else {
        OpenInventory();
    }
}

void InventoryButton::OpenInventory() {
    if (auto* inventory = GlobalProperties::Inventory()) {
        inventory->OpenWindow();
    }
    AudioManager::PlayIfLoaded("FX_OpenInventory", false);
    SetPicture(afterOpen);
    transform().localScale = Vec3(0.7f, 0.7f, 0.7f);
}

void InventoryButton::CloseInventory() {
    if (auto* inventory = GlobalProperties::Inventory()) {
        inventory->CloseWindow();
    }
    // Show brings the background back to its normal scale. The button's own scale, which it also
    // sets, is replaced two lines below.
    Show();
    SetPicture(beforeOpen);
    transform().localScale = Vec3(1.200049f, 1.200049f, 1.200049f);
}

void InventoryButton::CloseOpenInventory() {
    const InventoryManager* inventory = GlobalProperties::Inventory();
    if (inventory != nullptr && inventory->IsWindowOpen()) {
        CloseInventory();
    }
}

void InventoryButton::SetPicture(const std::string& sprite) {
    if (auto* image = gameObject().GetComponent<platform::UIImage>()) {
        image->sprite = sprite;
    }
}
