#pragma once

#include "interaction/UseItem.h"

// The crowbar tried on the room-1 door: the crank sounds, the character says it will not open,
// and it can be tried again until the door keypad has been opened.
class UseCrowbarOnDoor : public UseItem {
protected:
    void BeforeInteraction() override;
    void AfterInteraction() override;
    void OnSatisfied() override;
};
