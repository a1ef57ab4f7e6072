/*
 * Fills in the picked-up item's picture and drives the pop-up through the animator's "Open" flag.
 * A press clears the flag, and so does OnFrame.
 */
#include "inventory/ItemInfoPopUp.h"

#include "inventory/Item.h"
#include "platform/animation.h"
#include "platform/ui.h"

void ItemInfoPopUp::OnFirstFrame() {
    animator = gameObject().GetComponent<platform::Animator>();
    transform().localScale = platform::Vec3::Zero();
}

void ItemInfoPopUp::OnFrame() {
    if (platform::Animator* controller = animator.get();
        controller != nullptr && controller->currentStateName() == "PopUpClose") {
        // Clearing the flag here covers a close that the animator reached without HidePopUp.
        controller->SetBool("Open", false);
    }
}

void ItemInfoPopUp::ShowPopUp(platform::GameObject& item) {
    const Item* shown = item.GetComponent<Item>();
    // An object without an Item leaves the previous picture in place, yet the pop-up still opens.
    if (platform::UIImage* picture = image.get(); picture != nullptr && shown != nullptr) {
        picture->sprite = shown->inventorySprite;
    }
    if (platform::Animator* controller = animator.get()) {
        controller->SetBool("Open", true);
    }
}

void ItemInfoPopUp::HidePopUp() {
    if (platform::Animator* controller = animator.get()) {
        controller->SetBool("Open", false);
    }
}
