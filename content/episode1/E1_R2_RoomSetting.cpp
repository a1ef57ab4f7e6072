/*
 * Keeps the disposal-room door in step with the room's first state. The door's event marks that
 * state changed and saves it; on applying the room, the global state can mark it too, and the flag
 * then decides whether the door's interaction is enabled.
 */
#include "content/episode1/E1_R2_RoomSetting.h"

#include "base/GlobalProperties.h"
#include "content/episode1/E1_R2_DisposalRoomDoor.h"
#include "content/episode1/GlobalStates.h"
#include "core/GameController.h"
#include "interaction/DoorInteraction.h"

void E1_R2_RoomSetting::Subscribe() {
    if (disposalRoomDoor == nullptr) {
        return;
    }
    disposalRoomDoorInteraction = disposalRoomDoor->GetComponent<DoorInteraction>();
    disposalDoorScript = disposalRoomDoor->GetComponent<E1_R2_DisposalRoomDoor>();
    if (disposalDoorScript != nullptr) {
        Listen(disposalDoorScript->DisposalRoomOpened,
               [this] { DisposalDoorScript_DisposalRoomOpened(); });
    }
}

// Room 2 finds its one state by position, not by id.
RoomState* E1_R2_RoomSetting::FirstState() {
    const RoomSetting::StateList& states = Setting().States();
    return states.empty() ? nullptr : states.front().get();
}

void E1_R2_RoomSetting::Apply() {
    RoomState* opened = FirstState();
    // This has to come before the base class applies the room, or the door would be set from the
    // old flag.
    if (IsGlobalStateSet(GlobalState::DisposalRoomOpened) && opened != nullptr) {
        opened->IsChanged = true;
        Save();
    }
    RoomScript::Apply();
}

void E1_R2_RoomSetting::ApplyState(const RoomState& state) {
    // The states are compared by address, so the argument must be the list's own element; a copy
    // would never match, whatever its id.
    if (&state == FirstState() && disposalRoomDoorInteraction != nullptr) {
        disposalRoomDoorInteraction->IsEnabled = state.IsChanged;
    }
}

void E1_R2_RoomSetting::AfterApply() {
    if (GameController* controller = GlobalProperties::GameController()) {
        controller->SetGlobalUI();
    }
}

void E1_R2_RoomSetting::DisposalDoorScript_DisposalRoomOpened() {
    // Only the record is made here, as the door script has already enabled the interaction before
    // raising its event.
    if (RoomState* opened = FirstState()) {
        opened->IsChanged = true;
        Save();
    }
}
