#pragma once

#include "interaction/KeypadButtonBase.h"

// A button of the room-7 safe keypad ("SafeKeypadContainer"): the right code raises
// AccessGranted 1 s later, just before the panel closes.
class SafeKeypadButton : public KeypadButtonBase {
public:
    SafeKeypadButton() { code = "7316"; }

    static bool canTap() { return keypad.canTap; }
    static bool accessGranted() { return keypad.accessGranted; }
    // Clears the safe keypad for a new game.
    static void ResetKeyPad() { ResetPanel(keypad, kContainer); }
    // Puts the keypad's process-wide values back to their program-start values.
    static void ResetFlags() { keypad = Flags{}; }
    // Shows or hides the safe keypad panel.
    static void Show() { SetPanelScale(kContainer, 1); }
    static void Hide() { SetPanelScale(kContainer, 0); }

    static constexpr std::string_view kContainer = "SafeKeypadContainer";

    // Every safe button hides the panel on its first frame.
    void OnFirstFrame() override { Hide(); }

protected:
    Flags& flags() const override { return keypad; }
    std::string_view containerName() const override { return kContainer; }
    bool grantsAtOnce() const override { return false; }

    // Process-wide: a reloaded game keeps them (a new game resets them).
    static inline Flags keypad;
};
