#pragma once

#include "platform/component.h"
#include "platform/event.h"

#include <string>
#include <string_view>

namespace platform {
class UIText;
}

// One button of a four-digit keypad panel. The two keypads of the game share this behaviour and
// keep their own process-wide values (see KeypadButton and SafeKeypadButton).
class KeypadButtonBase : public platform::Component {
public:
    static constexpr std::size_t kCodeLength = 4;

    // The code the panel opens with; scene data.
    std::string code;
    // Raised by the button that completed the right code.
    platform::Event<KeypadButtonBase> AccessGranted;

    // A press of this button: a digit (the ninth character of its object's name) or "Button DEL".
    void Tap();
    // Compares the LED text with the code and shows the result.
    void CheckIfPasswordIsOK();
    // Hides the panel.
    void CloseKeypadContainer();
    // Scales the named panel (0 hides it, 1 shows it); nothing when it is not loaded.
    static void SetPanelScale(std::string_view container, float scale);

protected:
    struct Flags {
        bool canTap = true;
        bool accessGranted = false;
    };

    virtual void OnAccessGranted() { AccessGranted.Raise(); }
    // The keypad's process-wide values and its panel.
    virtual Flags& flags() const = 0;
    virtual std::string_view containerName() const = 0;
    // Whether AccessGranted comes with the right code at once, or 1 s later as the panel closes.
    virtual bool grantsAtOnce() const = 0;

    // Clears the panel and the keypad's values for a new game.
    static void ResetPanel(Flags& flags, std::string_view container);

private:
    platform::Routine OpenRoutine();
    platform::Routine ErrorRoutine();
    void ShowResult(bool open);
};
