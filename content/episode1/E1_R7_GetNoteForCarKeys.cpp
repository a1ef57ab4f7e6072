/*
 * Opens the laptop's e-mail screen by scale when the use on the same object has finished, and
 * hides the inventory controls and puzzle button; E1_R7_EmailHandler::BackButton reverses all
 * three.
 */
#include "content/episode1/E1_R7_GetNoteForCarKeys.h"

#include "base/GameGlobalProperties.h"
#include "content/episode1/RoomUi.h"
#include "interaction/UseItem.h"
#include "platform/engine.h"

void E1_R7_GetNoteForCarKeys::OnFirstFrame() {
    useItem = gameObject().GetComponent<UseItem>();
    if (UseItem* use = useItem.get()) {
        Listen(use->OnAfterItemUsed, [this] { UseItem_OnAfterItemUsed(); });
    }
}

void E1_R7_GetNoteForCarKeys::UseItem_OnAfterItemUsed() {
    if (platform::GameObject* screen = platform::Scenes().Find("LaptopEmailScreen")) {
        screen->transform().localScale = platform::Vec3::One();
    }
    SetInventoryControlsShown(false);
    GameGlobalProperties::HidePuzzleButton();
}
