#include "inventory/InventoryButton.h"

using platform::Vec3;

Vec3 InventoryButton::scale = Vec3::One();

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
