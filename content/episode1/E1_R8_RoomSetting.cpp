/*
 * Carries three items and the car keys through states 1 to 4. Subscribe links each pick-up event
 * to its state, and Apply sets the lights before the states are applied. AfterApply refreshes the
 * global UI and then decides whether the car keys can be taken.
 */
#include "content/episode1/E1_R8_RoomSetting.h"

#include "base/GlobalProperties.h"
#include "content/episode1/GlobalStates.h"
#include "core/GameController.h"
#include "interaction/Pickup.h"
#include "inventory/Item.h"

// Fills the caller's item and pickup through references. A null object leaves both untouched and
// the state unlinked; an object without a Pickup sets that pointer to null and links nothing.
void E1_R8_RoomSetting::TakeItem(platform::GameObject* object, Item*& item, Pickup*& pickup,
                                 std::int32_t state) {
    if (object == nullptr) {
        return;
    }
    item = object->GetComponent<Item>();
    pickup = object->GetComponent<Pickup>();
    if (pickup != nullptr) {
        SetStateOn(pickup->OnPickedUp, state);
    }
}

void E1_R8_RoomSetting::Subscribe() {
    TakeItem(password, passwordItem, passwordPickUp, 1);
    TakeItem(adapter, adapterItem, adapterPickUp, 2);
    TakeItem(blackLight, blackLightItem, blackLightPickUp, 3);
    if (carKeysPickup != nullptr) {
        SetStateOn(carKeysPickup->OnPickedUp, 4);
    }
}

void E1_R8_RoomSetting::Apply() {
    SetShown(lights, IsGlobalStateSet(GlobalState::GeneratorRunning));
    RoomScript::Apply();
}

void E1_R8_RoomSetting::ApplyState(const RoomState& state) {
    switch (state.Id) {
    case 1:
        PlaceItem(passwordItem, state.IsChanged);
        break;
    case 2:
        PlaceItem(adapterItem, state.IsChanged);
        break;
    case 3:
        PlaceItem(blackLightItem, state.IsChanged);
        break;
    case 4:
        // The keys have no Item field of their own, so it is fetched from the Pickup's object.
        if (carKeysPickup != nullptr) {
            PlaceItem(carKeysPickup->gameObject().GetComponent<Item>(), state.IsChanged);
        }
        break;
    default:
        break;
    }
}

void E1_R8_RoomSetting::AfterApply() {
    if (GameController* controller = GlobalProperties::GameController()) {
        controller->SetGlobalUI();
    }
    SetCarKeysAvailability();
}

// Decided on entry: reading the second e-mail takes effect on the next visit.
void E1_R8_RoomSetting::SetCarKeysAvailability() const {
    if (carKeysPickup == nullptr) {
        return;
    }
    const bool available = IsGlobalStateSet(GlobalState::CarKeysAvailable);
    carKeysPickup->isEnabled = available;
    carKeysPickup->gameObject().SetTag(available ? "Interactable" : "");
}
