/*
 * Ties the room's objects to its states and to the generator. Subscribe looks up the safe, the
 * animator and the two pickups, then links their events to states 1, 3 and 4. Apply sets what
 * depends on power before the base class applies the states, which arrive in ApplyState one at a
 * time. The steps share the pointers cached by Subscribe and skip their work where one is null.
 */
#include "content/episode1/E1_R7_RoomSetting.h"

#include "base/GlobalProperties.h"
#include "content/episode1/GlobalStates.h"
#include "content/episode1/RoomUi.h"
#include "core/GameController.h"
#include "interaction/Pickup.h"
#include "interaction/Safe.h"
#include "interaction/UseItem.h"
#include "inventory/Item.h"
#include "platform/animation.h"

namespace {
constexpr int kSafeOpened = 1;
constexpr int kKeyCardTaken = 3;
constexpr int kWatchTaken = 4;

Pickup* PickupOf(const platform::Weak<platform::GameObject>& object) {
    const platform::GameObject* target = object.get();
    return target != nullptr ? target->GetComponent<Pickup>() : nullptr;
}
} // namespace

void E1_R7_RoomSetting::Subscribe() {
    if (const platform::GameObject* object = laptop.get()) {
        laptopAnimator = object->GetComponent<platform::Animator>();
    }
    if (const platform::GameObject* object = safe.get()) {
        safeScript = object->GetComponent<Safe>();
    }
    // Both pickups are overwritten even when their object is gone, while laptopAnimator keeps its
    // former value if the laptop is unset.
    KeyCardPickup = PickupOf(keyCard);
    watchPickup = PickupOf(watch);
    if (KeyCardPickup != nullptr) {
        SetStateOn(KeyCardPickup->OnPickedUp, kKeyCardTaken);
    }
    if (watchPickup != nullptr) {
        SetStateOn(watchPickup->OnPickedUp, kWatchTaken);
    }
    if (safeScript != nullptr) {
        SetStateOn(safeScript->AccessGranted, kSafeOpened);
    }
}

void E1_R7_RoomSetting::Apply() {
    const bool powered = IsGlobalStateSet(GlobalState::GeneratorRunning);
    if (UseItem* use = laptopUseItem.get()) {
        use->IsEnabled = powered;
    }
    SwitchLights(lights.get(), powered, 7);
    if (laptopAnimator != nullptr) {
        laptopAnimator->SetBool("TurnOn", powered);
    }
    RoomScript::Apply();
}

// A missing state 1 counts as a closed safe.
bool E1_R7_RoomSetting::SafeOpened() const {
    const RoomState* opened = State(kSafeOpened);
    return opened != nullptr && opened->IsChanged;
}

void E1_R7_RoomSetting::ApplyState(const RoomState& state) {
    // With no Safe, state 1 falls through to the other branches, matches neither and does nothing.
    if (state.Id == kSafeOpened && safeScript != nullptr) {
        if (state.IsChanged) {
            safeScript->OpenSafe();
            safeScript->ShowSafeItems();
        } else {
            safeScript->CloseSafe();
            safeScript->HideSafeItems();
        }
    } else if (state.Id == kKeyCardTaken) {
        ApplySafeItem(keyCard, state.IsChanged, &Safe::ShowKeyCard, &Safe::HideKeyCard);
    } else if (state.Id == kWatchTaken) {
        ApplySafeItem(watch, state.IsChanged, &Safe::ShowWatch, &Safe::HideWatch);
    }
}

// An item still in the safe is drawn only while the safe is open.
void E1_R7_RoomSetting::ApplySafeItem(const platform::Weak<platform::GameObject>& object,
                                      bool taken, void (Safe::*show)(), void (Safe::*hide)()) {
    const platform::GameObject* target = object.get();
    PlaceItem(target != nullptr ? target->GetComponent<Item>() : nullptr, taken);
    // A taken item is left to PlaceItem alone. With state 1 changed and state 3 unchanged, the
    // keycard gets past this test and ShowKeyCard runs.
    if (taken || safeScript == nullptr) {
        return;
    }
    (safeScript->*(SafeOpened() ? show : hide))();
}

void E1_R7_RoomSetting::AfterApply() {
    if (GameController* controller = GlobalProperties::GameController()) {
        controller->SetGlobalUI();
    }
}
