#include "interaction/Safe.h"

#include "base/GameControllerBase.h"
#include "base/GlobalProperties.h"
#include "base/GlobalState.h"
#include "interaction/Pickup.h"
#include "interaction/SafeKeypadButton.h"
#include "interaction/UseItem.h"
#include "platform/engine.h"

using platform::GameObject;
using platform::Vec3;

namespace {

void SetScale(GameObject* object, Vec3 scale) {
    if (object != nullptr) {
        object->transform().localScale = scale;
    }
}

bool AcidRoomEntered() {
    const GameControllerBase* controller = GlobalProperties::Controller();
    const auto global = controller != nullptr ? controller->FindRoomSetting("*") : nullptr;
    const RoomState* state = global ? global->FindState(GlobalState::AcidRoomEntered) : nullptr;
    return state != nullptr && state->IsChanged;
}
} // namespace

GameObject* Safe::Refind(platform::Weak<GameObject>& slot, std::string_view name) {
    slot = platform::Scenes().Find(name);
    return slot.get();
}

// Taken when created, before any first frame: a room script may open the safe from its state
// on its own first frame, whichever of the two runs first.
void Safe::OnCreated() {
    if (GameObject* open = safeOpen.get()) {
        safeOpenScale = open->transform().localScale;
        open->transform().localScale = Vec3::Zero();
    }
    if (const GameObject* w = watch.get()) {
        watchScale = w->transform().localScale;
    }
    if (const GameObject* card = keyCard.get()) {
        keyCardScale = card->transform().localScale;
    }
    HideSafeItems();
    useItem = gameObject().GetComponent<UseItem>();
}

void Safe::OnFirstFrame() {
    std::vector<SafeKeypadButton*> buttons;
    if (GameObject* panel = platform::Scenes().Find(SafeKeypadButton::kContainer)) {
        panel->GetComponentsInChildren(buttons, true);
    }
    for (SafeKeypadButton* button : buttons) {
        safeKeyPadButtons.emplace_back(button);
        Listen(button->AccessGranted, [this] { SafeKeypadButton_AccessGranted(); });
    }
    if (UseItem* use = useItem.get()) {
        Listen(use->IsDone, [this] { UseItem_IsDone(); });
    }
}

void Safe::UseItem_IsDone() {
    SafeKeypadButton::Show();
    if (UseItem* use = useItem.get()) {
        use->Reset();
    }
}

void Safe::SafeKeypadButton_AccessGranted() {
    OpenSafe();
    if (AcidRoomEntered()) {
        return;
    }
    if (GameControllerBase* controller = GlobalProperties::Controller()) {
        controller->SaveGame();
    }
}

void Safe::OpenSafe() {
    platform::Logger().Write("Open Safe");
    if (UseItem* use = useItem.get()) {
        use->IsEnabled = false;
    }
    SetScale(Refind(safeOpen, "SafeOpen"), safeOpenScale);
    ShowSafeItems();
    SetPickupsEnabled(true);
    OnAccessGranted();
}

// A shut safe's keypad takes a code: the keypad's values outlive the room and a reloaded save, so
// a code entered after the save that is reloaded (or a result cut short by leaving the room)
// would otherwise leave the safe shut for good.
void Safe::CloseSafe() {
    platform::Logger().Write("Close Safe");
    SafeKeypadButton::ResetKeyPad();
    if (UseItem* use = useItem.get()) {
        use->IsEnabled = true;
    }
    SetScale(Refind(safeOpen, "SafeOpen"), Vec3::Zero());
    HideSafeItems();
    SetPickupsEnabled(false);
}

void Safe::SetPickupsEnabled(bool enabled) {
    for (const auto* item : {keyCard.get(), watch.get()}) {
        if (item == nullptr) {
            continue;
        }
        if (auto* pickup = item->GetComponent<Pickup>()) {
            pickup->isEnabled = enabled;
        }
    }
}

void Safe::ShowSafeItems() {
    ShowKeyCard();
    ShowWatch();
}

void Safe::HideSafeItems() {
    HideKeyCard();
}

void Safe::ShowKeyCard() {
    SetScale(Refind(keyCard, "KeyCard"), keyCardScale);
}

void Safe::HideKeyCard() {
    SetScale(Refind(keyCard, "KeyCard"), Vec3::Zero());
}

void Safe::ShowWatch() {
    SetScale(Refind(watch, "Watch"), watchScale);
}

void Safe::HideWatch() {
    SetScale(Refind(watch, "Watch"), Vec3::Zero());
}
