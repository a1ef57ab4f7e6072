#pragma once

#include "interaction/UseItem.h"

#include <vector>

class KeypadButton;

// The room-1 door's keypad: once the character is at the door, the door keypad's panel shows;
// the right code there is passed on as AccessGranted.
class UseKeypad : public UseItem {
public:
    // The door keypad's buttons, collected on the first frame.
    std::vector<platform::Weak<KeypadButton>> buttons;
    platform::Event<UseKeypad> AccessGranted;

protected:
    virtual void OnAccessGranted() { AccessGranted.Raise(); }

    void OnStart() override;
    void BeforeInteraction() override;
    void AfterInteraction() override;
    void OnSatisfied() override;

private:
    platform::Routine ShowRoutine();
    static std::vector<KeypadButton*> CollectButtons();
};
