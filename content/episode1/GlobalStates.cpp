/*
 * Reads and sets states that are looked up by id through RoomScript; a state that does not exist
 * reads as false.
 */
#include "content/episode1/GlobalStates.h"

#include "base/GlobalProperties.h"
#include "content/rooms/RoomScript.h"
#include "core/GameController.h"

bool IsGlobalStateSet(GlobalState::Id id) {
    const RoomState* state = RoomScript::GlobalState(id);
    return state != nullptr && state->IsChanged;
}

void SetGlobalState(GlobalState::Id id, bool store) {
    RoomState* state = RoomScript::GlobalState(id);
    if (state == nullptr) {
        return;
    }
    // Changed before the record is stored below, so the new value is in place by then. Without a
    // controller the change still holds in memory.
    state->IsChanged = true;
    GameController* controller = GlobalProperties::GameController();
    if (store && controller != nullptr) {
        if (const std::shared_ptr<RoomSetting> global = controller->FindRoomSetting("*")) {
            controller->SaveRoomSetting(*global);
        }
    }
}
