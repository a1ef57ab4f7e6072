#include "content/episode1/GlobalStates.h"

#include "core/GameController.h"
#include "core/GlobalProperties.h"

#include <exception>

RoomState* FindGlobalState(GlobalState id) {
    const GameController* controller = GlobalProperties::GameController();
    const std::shared_ptr<RoomSetting> global =
        controller != nullptr ? controller->FindRoomSetting("*") : nullptr;
    return global ? global->FindState(static_cast<std::int32_t>(id)) : nullptr;
}

bool IsGlobalStateSet(GlobalState id) {
    const RoomState* state = FindGlobalState(id);
    return state != nullptr && state->IsChanged;
}

void SetGlobalState(GlobalState id, bool store) {
    RoomState* state = FindGlobalState(id);
    if (state == nullptr) {
        return;
    }
    state->IsChanged = true;
    GameController* controller = GlobalProperties::GameController();
    if (store && controller != nullptr) {
        if (const std::shared_ptr<RoomSetting> global = controller->FindRoomSetting("*")) {
            controller->SaveRoomSetting(*global);
        }
    }
}

void WriteMilestoneSave() {
    try {
        GameController* controller = GlobalProperties::GameController();
        const RoomState* acidRoomEntered = FindGlobalState(GlobalState::AcidRoomEntered);
        if (controller != nullptr && acidRoomEntered != nullptr && !acidRoomEntered->IsChanged) {
            controller->SaveGame();
        }
    } catch (const std::exception&) {
        // A milestone without a save file is still a milestone; nothing is reported.
    }
}
