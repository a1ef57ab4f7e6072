/*
 * Runs the garage from four states. Events from the van's uses, the toolbox and the drive set
 * them, and ApplyState carries their values out to the scene. The hose and the gas can are UseItem
 * components found on the van by item serial whenever they are needed, so they are not kept as
 * fields. Apply adds one rule that needs states 1 and 2 together.
 */
#include "content/episode1/Room3_Setting.h"

#include "base/GlobalProperties.h"
#include "content/episode1/CarInteractionManager.h"
#include "content/episode1/CarKeysInteractionManager.h"
#include "content/episode1/GlobalStates.h"
#include "core/GameController.h"
#include "interaction/DoorInteraction.h"
#include "interaction/Pickup.h"
#include "interaction/UseItem.h"
#include "inventory/Item.h"

namespace {
constexpr const char* kHose = "E1R6Hose";
constexpr const char* kGasCan = "E1R4GasCan";
} // namespace

UseItem* Room3_Setting::VanUse(const char* serial) const {
    return car != nullptr ? CarInteractionManager::VanUse(*car, serial) : nullptr;
}

void Room3_Setting::Subscribe() {
    if (UseItem* hose = VanUse(kHose)) {
        SetStateOn(hose->OnAfterItemUsed, 1);
    }
    if (UseItem* can = VanUse(kGasCan)) {
        Listen(can->OnAfterItemUsed, [this] { UseCan_IsDone(); });
    }
    if (toolBox != nullptr) {
        toolBoxItem = toolBox->GetComponent<Item>();
        toolboxPickUp = toolBox->GetComponent<Pickup>();
    }
    if (toolboxPickUp != nullptr) {
        SetStateOn(toolboxPickUp->OnPickedUp, 3);
    }
    if (carKeyInteractionManager != nullptr) {
        SetStateOn(carKeyInteractionManager->OnAnimationComplete, 4, true);
    }
}

// When SetState returns false the method stops, so neither the global flag nor the milestone save
// is repeated. On success the global flag is set and stored first, and the milestone save comes
// last.
void Room3_Setting::UseCan_IsDone() {
    if (!SetState(2)) {
        return;
    }
    SetGlobalState(GlobalState::GasCanFilled, true);
    MilestoneSave();
}

void Room3_Setting::Apply() {
    // The single states go first because ApplyState is handed one state at a time and cannot weigh
    // two. With state 1 true and state 2 false, the check below enables the can's use; with both
    // true it leaves that use alone.
    RoomScript::Apply();
    const RoomState* hoseIn = State(1);
    const RoomState* filled = State(2);
    UseItem* can = VanUse(kGasCan);
    // Re-entering shows the hose at once, so the per-frame opening of the can's use never comes.
    if (hoseIn != nullptr && hoseIn->IsChanged && filled != nullptr && !filled->IsChanged &&
        can != nullptr) {
        can->IsEnabled = true;
    }
}

void Room3_Setting::ApplyState(const RoomState& state) {
    switch (state.Id) {
    case 1:
        ApplyHose(state.IsChanged);
        break;
    case 2:
        ApplyFilled(state.IsChanged);
        break;
    case 3:
        PlaceItem(toolBoxItem, state.IsChanged);
        break;
    case 4:
        ApplyDriven(state.IsChanged);
        break;
    default:
        break;
    }
}

void Room3_Setting::ApplyHose(bool inTank) {
    UseItem* hose = VanUse(kHose);
    if (hose != nullptr) {
        // Reset comes before the assignment, so the value taken from the state is the one that
        // stays.
        hose->Reset();
        hose->IsSatisfied = inTank;
    }
    if (inTank) {
        if (carInteractionManager != nullptr) {
            carInteractionManager->isUseHoseSatisfied = true;
        }
        CarInteractionManager::ShowHose(car_hose, true);
        return;
    }
    // With no hose in the tank there is nothing to fill the can from, so its use is closed until
    // state 1 is true.
    if (UseItem* can = VanUse(kGasCan)) {
        can->IsEnabled = false;
    }
    CarInteractionManager::ShowHose(car_hose, false);
}

void Room3_Setting::ApplyFilled(bool filled) {
    if (filled) {
        if (UseItem* can = VanUse(kGasCan)) {
            can->IsSatisfied = true;
        }
        // The manager keeps its own flags beside the UseItem's IsSatisfied; both are set so that a
        // restored room does not give two different answers about the can.
        if (carInteractionManager != nullptr) {
            carInteractionManager->isUseCanSatisfied = true;
            carInteractionManager->canIsFullTriggered = true;
        }
        return;
    }
    if (UseItem* hose = VanUse(kHose)) {
        hose->Reset();
    }
    if (carInteractionManager != nullptr) {
        carInteractionManager->canIsFullTriggered = false;
    }
}

// Puts the van at the marker once driven, or back at its starting local position before that;
// driven without a marker, it stays where it is. The trap door can be used only in the driven
// state.
void Room3_Setting::ApplyDriven(bool driven) {
    if (vanAnimated != nullptr) {
        if (driven && vanFinalPositionMarker != nullptr) {
            vanAnimated->transform().SetPosition(vanFinalPositionMarker->transform().position());
        } else if (!driven) {
            vanAnimated->transform().localPosition = vanStartPosition;
        }
    }
    if (trapDoorInteraction != nullptr) {
        trapDoorInteraction->IsEnabled = driven;
    }
    // A second drive from the van's new spot would end the cut-scene nowhere.
    UseItem* keys = carKeyInteractionManager != nullptr
                        ? carKeyInteractionManager->gameObject().GetComponent<UseItem>()
                        : nullptr;
    // This only ever disables the keys' use; with driven false it is left as it was.
    if (driven && keys != nullptr) {
        keys->IsEnabled = false;
    }
}

void Room3_Setting::AfterApply() {
    if (GameController* controller = GlobalProperties::GameController()) {
        controller->SetGlobalUI();
    }
}
