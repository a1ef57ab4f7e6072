/*
 * Shows the keypad panel once the inherited interaction is done and passes a correct code on as
 * AccessGranted. OnStart subscribes to the panel's buttons, and AfterInteraction shows the panel
 * and locks input. If the code has been granted by then, AfterInteraction also starts ShowRoutine,
 * which hides the panel and gives input back.
 */
#include "interaction/UseKeypad.h"

#include "base/GameControllerBase.h"
#include "base/GlobalProperties.h"
#include "base/GlobalState.h"
#include "base/InputLock.h"
#include "interaction/KeypadButton.h"
#include "platform/engine.h"

namespace {
constexpr double kOpenPanelSeconds = 1.0;
} // namespace

std::vector<KeypadButton*> UseKeypad::CollectButtons() {
    std::vector<KeypadButton*> found;
    platform::GameObject* panel = platform::Scenes().Find(KeypadButton::kContainer);
    platform::Transform* keys =
        panel != nullptr ? panel->transform().Find("Keypad/Buttons") : nullptr;
    if (keys != nullptr) {
        keys->gameObject().GetComponentsInChildren(found, true);
    }
    return found;
}

void UseKeypad::OnStart() {
    for (KeypadButton* button : CollectButtons()) {
        buttons.emplace_back(button);
        // Whichever button reports the right code, the event leaves through the virtual
        // OnAccessGranted, so a subclass can change the reaction.
        Listen(button->AccessGranted, [this] { OnAccessGranted(); });
    }
}

void UseKeypad::BeforeInteraction() {
    // After the code, the character never counts as in place for the keypad.
    if (!KeypadButton::accessGranted()) {
        UseItem::BeforeInteraction();
    }
}

void UseKeypad::AfterInteraction() {
    AfterInteractionComplete = true;
    KeypadButton::SetPanelScale(KeypadButton::kContainer, 1);
    if (GameControllerBase* controller = GlobalProperties::Controller()) {
        if (auto global = controller->FindRoomSetting("*")) {
            if (RoomState* seen = global->FindState(GlobalState::KeypadSeen)) {
                seen->IsChanged = true;
            }
        }
        // The panel takes over here. ShowRoutine is what releases this lock, and it is started
        // only on the granted branch below.
        controller->isInputLocked = true;
    }
    if (KeypadButton::accessGranted()) {
        StartRoutine(ShowRoutine());
        IsEnabled = false;
        IsSatisfied = true;
    } else {
        IsSatisfied = false;
    }
}

platform::Routine UseKeypad::ShowRoutine() {
    // The panel stays visible and input stays locked for kOpenPanelSeconds, because the lines
    // below run only after the wait.
    co_await platform::WaitSeconds{kOpenPanelSeconds};
    KeypadButton::SetPanelScale(KeypadButton::kContainer, 0);
    interactionStarted = false;
    SetInputLocked(false);
}

void UseKeypad::OnSatisfied() {
    Interaction::OnSatisfied();
    // Set after the base call so that the granted code has the last word.
    IsSatisfied = KeypadButton::accessGranted();
}
