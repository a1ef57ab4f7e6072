/*
 * Links the hand gun's pick-up to state 1 and places its item to match that state, then refreshes
 * the global UI. Without a Pickup only the UI step has any effect.
 */
#include "content/episode1/E1_R9_RoomSetting.h"

#include "base/GlobalProperties.h"
#include "core/GameController.h"
#include "interaction/Pickup.h"
#include "inventory/Item.h"

void E1_R9_RoomSetting::Subscribe() {
    if (handGunPickup != nullptr) {
        SetStateOn(handGunPickup->OnPickedUp, 1);
    }
}

void E1_R9_RoomSetting::ApplyState(const RoomState& state) {
    if (state.Id == 1 && handGunPickup != nullptr) {
        PlaceItem(handGunPickup->gameObject().GetComponent<Item>(), state.IsChanged);
    }
}

void E1_R9_RoomSetting::AfterApply() {
    if (GameController* controller = GlobalProperties::GameController()) {
        controller->SetGlobalUI();
    }
}
