#pragma once

#include "interaction/KeypadButtonBase.h"

// A button of the room-1 door keypad ("KeypadContainer"): the right code raises AccessGranted at
// once.
class KeypadButton : public KeypadButtonBase {
public:
    KeypadButton() { code = "8261"; }

    // Presses are accepted; false while a result shows, and for good after the right code.
    static bool canTap() { return keypad.canTap; }
    // The door code has been entered (not saved).
    static bool accessGranted() { return keypad.accessGranted; }
    // Clears the door keypad for a new game.
    static void ResetKeyPad() { ResetPanel(keypad, kContainer); }
    // Puts the keypad's process-wide values back to their program-start values.
    static void ResetFlags() { keypad = Flags{}; }

    static constexpr std::string_view kContainer = "KeypadContainer";

protected:
    Flags& flags() const override { return keypad; }
    std::string_view containerName() const override { return kContainer; }
    bool grantsAtOnce() const override { return true; }

    // Process-wide: a reloaded game keeps them (a new game resets them).
    static inline Flags keypad;
};
