/*
 * Clears the in-game buttons away when the blueprint's use has finished, shows the close-up and
 * its back button, and resets the use last. Buttons handled here are hidden or shown by scale, the
 * container by its active flag.
 */
#include "content/episode1/E1_R6_BluePrint.h"

#include "base/GameGlobalProperties.h"
#include "content/episode1/RoomUi.h"
#include "interaction/UseItem.h"

void E1_R6_BluePrint::OnFirstFrame() {
    if (UseItem* use = useItem.get()) {
        Listen(use->OnAfterItemUsed, [this] { UseItem_OnAfterItemUsed(); });
    }
}

void E1_R6_BluePrint::UseItem_OnAfterItemUsed() {
    GameGlobalProperties::HidePuzzleButton();
    SetInventoryControlsShown(false);
    if (platform::GameObject* settings = SettingsButton()) {
        settings->transform().localScale = platform::Vec3::Zero();
    }
    // The search covers inactive objects because the container may still be switched off.
    if (platform::GameObject* container = FindInRoomIncludingInactive("BluePrintContainer")) {
        container->SetActive(true);
    }
    if (platform::GameObject* back = bluePrintBackButton.get()) {
        back->transform().localScale = {0.5f, 0.5f, 0.5f};
    }
    SetInventoryControlsShown(false);
    if (UseItem* use = useItem.get()) {
        use->Reset();
    }
}
