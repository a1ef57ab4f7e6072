#pragma once

#include "interaction/UseItem.h"

// Room 6's locked left door, tried without the crowbar: the character says it is locked, and the
// door can be tried again and again.
class E1_R6_LeftDoorControl : public UseItem {
protected:
    void OnStart() override;
    void Interact() override;
    void OnSatisfied() override;

private:
    // Decided at the tap: the crowbar use on the same door empties the using slot before this
    // use has finished, and the line must not follow "It's open.".
    void ClickDetector_GameObjectClicked();

    bool sayLockedLine_ = false;
};
