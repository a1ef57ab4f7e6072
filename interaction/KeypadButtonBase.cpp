/*
 * Collects typed digits in a panel's LED text and judges them when the fourth arrives. Tap then
 * calls CheckIfPasswordIsOK, which locks the keypad, lights the result and starts OpenRoutine or
 * ErrorRoutine to finish the job a second later. The digits are kept nowhere but in the LED, while
 * the lock and the result sit in flags(), which the panel's buttons share.
 */
#include "interaction/KeypadButtonBase.h"

#include "base/GlobalProperties.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "presentation/AudioManager.h"

namespace {

// In a name such as "Button (5)" index 8 is the 5, while "Button 5" has only eight characters and
// would type nothing.
constexpr std::size_t kDigitIndex = 8;
constexpr double kResultSeconds = 1.0;

platform::GameObject* PanelPart(std::string_view container, std::string_view path) {
    platform::GameObject* panel = platform::Scenes().Find(container);
    platform::Transform* part = panel != nullptr ? panel->transform().Find(path) : nullptr;
    return part != nullptr ? &part->gameObject() : nullptr;
}

platform::UIText* Led(std::string_view container) {
    platform::GameObject* led = PanelPart(container, "Keypad/LED");
    return led != nullptr ? led->GetComponent<platform::UIText>() : nullptr;
}

void SetLed(std::string_view container, std::string text) {
    if (platform::UIText* led = Led(container)) {
        led->text = std::move(text);
    }
}

void SetIndicator(std::string_view container, std::string_view name, bool on) {
    // The temporary path string lives until PanelPart has returned, which is as long as its
    // string_view is used.
    if (platform::GameObject* indicator = PanelPart(container, std::string("Keypad/") += name)) {
        indicator->SetActive(on);
    }
}

} // namespace

void KeypadButtonBase::Tap() {
    if (!flags().canTap) {
        return;
    }
    AudioManager::PlayIfLoaded("FX_Keypad_Button", false);
    platform::UIText* led = Led(containerName());
    // Must come before the digit code: the ninth character of "Button DEL" is an E, which would
    // otherwise be typed.
    if (gameObject().name == "Button DEL") {
        if (led != nullptr) {
            led->text.clear();
        }
        return;
    }
    // A button whose name is too short to carry a digit types nothing.
    if (led == nullptr || gameObject().name.size() <= kDigitIndex) {
        return;
    }
    // A full LED, for example one still reading OPEN, is emptied first, so this digit starts a new
    // code.
    if (led->text.size() >= kCodeLength) {
        led->text.clear();
    }
    led->text += gameObject().name[kDigitIndex];
    if (led->text.size() == kCodeLength) {
        CheckIfPasswordIsOK();
    }
}

void KeypadButtonBase::CheckIfPasswordIsOK() {
    const platform::UIText* led = Led(containerName());
    // A panel without an LED counts as a wrong code.
    const bool open = led != nullptr && led->text == code;
    flags().canTap = false;
    ShowResult(open);
    if (!open) {
        StartRoutine(ErrorRoutine());
        return;
    }
    if (grantsAtOnce()) {
        OnAccessGranted();
    }
    StartRoutine(OpenRoutine());
}

void KeypadButtonBase::ShowResult(bool open) {
    SetIndicator(containerName(), "OPEN", open);
    SetIndicator(containerName(), "ERR", !open);
    AudioManager::PlayIfLoaded(open ? "FX_Keypad_Open" : "FX_Keypad_Fail", false);
}

// Leaves canTap false, so after a right code the keypad takes no taps until it is reset.
platform::Routine KeypadButtonBase::OpenRoutine() {
    SetLed(containerName(), "OPEN");
    flags().accessGranted = true;
    co_await platform::WaitSeconds{kResultSeconds};
    if (!grantsAtOnce()) {
        OnAccessGranted();
    }
    CloseKeypadContainer();
}

platform::Routine KeypadButtonBase::ErrorRoutine() {
    co_await platform::WaitSeconds{kResultSeconds};
    SetLed(containerName(), "");
    SetIndicator(containerName(), "ERR", false);
    SetIndicator(containerName(), "OPEN", false);
    flags().canTap = true;
}

void KeypadButtonBase::CloseKeypadContainer() {
    SetPanelScale(containerName(), 0);
}

void KeypadButtonBase::SetPanelScale(std::string_view container, float scale) {
    if (platform::GameObject* panel = platform::Scenes().Find(container)) {
        panel->transform().localScale = {scale, scale, scale};
    }
}

// The flags are reset even when the panel is not loaded, because the panel helpers then do
// nothing.
void KeypadButtonBase::ResetPanel(Flags& flags, std::string_view container) {
    flags.accessGranted = false;
    SetIndicator(container, "ERR", false);
    SetIndicator(container, "OPEN", false);
    SetLed(container, "");
    flags.canTap = true;
}
