/*
 * Keeps its object across scene loads and makes sure the global record exists.
 */
#include "core/Persistent.h"

#include "base/GlobalProperties.h"
#include "base/GlobalState.h"
#include "core/GameController.h"
#include "platform/engine.h"
#include "presentation/ReverseTimer.h"

void Persistent::OnCreated() {
    platform::Scenes().DontDestroyOnLoad(gameObject());
    ResetGlobalSettings();
}

void Persistent::ResetGlobalSettings() {
    GameController* controller = GlobalProperties::GameController();
    // An existing record is left untouched, so calling this again cannot wipe the global states.
    if (controller == nullptr || controller->FindRoomSetting("*")) {
        return;
    }
    RoomSetting global;
    global.RoomName = "*";
    for (int id = 1; id <= GlobalState::kCount; ++id) {
        // Ids run from 1 to kCount, so FindState below finds the countdown entry.
        global.States().push_back(std::make_shared<RoomState>(RoomState{id, false, {}}));
    }
    if (const ReverseTimer* timer = GlobalProperties::ReverseTimer()) {
        global.FindState(GlobalState::CountdownValues)->Values() = {
            // Readers rely on this order: running flag, minutes, seconds. Without a timer the list
            // stays empty.
            timer->isWorking, timer->currentMinutes, timer->currentSeconds};
    }
    controller->SaveRoomSetting(global);
}
