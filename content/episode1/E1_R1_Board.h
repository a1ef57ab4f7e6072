#pragma once

#include "platform/component.h"

class UseItem;

// Room 1's board: once the right item has been used on it, its close-up shows (with the door
// code); the back button closes it and releases the input lock.
class E1_R1_Board : public platform::Component {
public:
    // The close-up and its back button, hidden until the board opens.
    platform::GameObject* boardObject = nullptr;
    platform::GameObject* backButton = nullptr;
    // The UseItem on this object, taken at each press.
    UseItem* useItem = nullptr;

    // The back button: hides the close-up and unlocks input.
    void OnBoardClosed();

    void OnPressed() override;

private:
    void UseItem_OnAfterItemUsed();
};
