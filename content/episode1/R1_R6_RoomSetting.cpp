/*
 * Keeps the storage room's objects in step with its two states. Subscribe looks up the components
 * on the hose and the door and ties their events to the states; ApplyState then brings the
 * matching object into line with a state's value. Subscribe has to run first, because the later
 * steps work on the pointers it fills and pass over door components that are still null.
 */
#include "content/episode1/R1_R6_RoomSetting.h"

#include "base/GlobalProperties.h"
#include "content/episode1/E1_R6_LeftDoorControl.h"
#include "content/episode1/E1_R6_UseCrowbarOnDoor.h"
#include "content/episode1/GlobalStates.h"
#include "content/episode1/RoomUi.h"
#include "core/GameController.h"
#include "interaction/DoorInteraction.h"
#include "interaction/Pickup.h"
#include "inventory/Item.h"

namespace {
constexpr int kHoseTaken = 1;
constexpr int kDoorForced = 2;
} // namespace

void R1_R6_RoomSetting::Subscribe() {
    if (platform::GameObject* object = hose.get()) {
        hoseItem = object->GetComponent<Item>();
        hosePickUp = object->GetComponent<Pickup>();
        if (hosePickUp != nullptr) {
            SetStateOn(hosePickUp->OnPickedUp, kHoseTaken);
        }
    }
    if (platform::GameObject* object = door.get()) {
        doorInteraction = object->GetComponent<DoorInteraction>();
        doorUseCrowbar = object->GetComponent<E1_R6_UseCrowbarOnDoor>();
        doorControl = object->GetComponent<E1_R6_LeftDoorControl>();
        if (doorUseCrowbar != nullptr) {
            SetStateOn(doorUseCrowbar->IsDone, kDoorForced);
        }
    }
}

void R1_R6_RoomSetting::Apply() {
    // The lights depend on a global state, not on one of this room's own, so ApplyState never sees
    // it and it is read here.
    SwitchLights(lights.get(), IsGlobalStateSet(GlobalState::GeneratorRunning), 6);
    RoomScript::Apply();
}

void R1_R6_RoomSetting::ApplyState(const RoomState& state) {
    if (state.Id == kHoseTaken) {
        PlaceItem(hoseItem, state.IsChanged);
    } else if (state.Id == kDoorForced) {
        ApplyDoorForced(state.IsChanged);
    }
}

// Switches the door's three components as a set: unforced, the crowbar use and the locked-door
// control are enabled and the door interaction is not; forced, it is the other way round.
void R1_R6_RoomSetting::ApplyDoorForced(bool forced) {
    if (doorInteraction != nullptr) {
        doorInteraction->IsEnabled = forced;
    }
    if (doorControl != nullptr) {
        doorControl->IsEnabled = !forced;
    }
    if (doorUseCrowbar != nullptr) {
        doorUseCrowbar->IsEnabled = !forced;
    }
}

void R1_R6_RoomSetting::AfterApply() {
    if (GameController* controller = GlobalProperties::GameController()) {
        controller->SetGlobalUI();
    }
}
