/*
 * Restores room 4 from two records: the generator's look and sound follow the global state, while
 * the gas can follows the room's own state 2.
 */
#include "content/episode1/E1_R4_RoomSetting.h"

#include "base/GlobalProperties.h"
#include "content/episode1/E1_R4_UseGasCan.h"
#include "content/episode1/GlobalStates.h"
#include "core/GameController.h"
#include "interaction/Pickup.h"

void E1_R4_RoomSetting::Subscribe() {
    if (gasCan_Pickup != nullptr) {
        SetStateOn(gasCan_Pickup->OnPickedUp, 2);
    }
}

void E1_R4_RoomSetting::Apply() {
    // Called for a stopped generator too, since the lights and smoke must then be scaled to zero.
    E1_R4_UseGasCan::ShowRunning(lights, smoke, IsGlobalStateSet(GlobalState::GeneratorRunning));
    RoomScript::Apply();
}

void E1_R4_RoomSetting::ApplyState(const RoomState& state) {
    if (state.Id == 2) {
        PlaceItem(gasCan, state.IsChanged);
    }
}

void E1_R4_RoomSetting::AfterApply() {
    if (GameController* controller = GlobalProperties::GameController()) {
        controller->SetGlobalUI();
    }
}
