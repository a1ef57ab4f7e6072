#pragma once

#include "content/rooms/RoomScript.h"

class Pickup;

// Room 9, the basement. State 1: the hand gun taken.
class E1_R9_RoomSetting : public RoomScript {
public:
    E1_R9_RoomSetting() : RoomScript("R9", {1}) {}

    // The hand gun's Pickup; scene data.
    Pickup* handGunPickup = nullptr;

protected:
    void Subscribe() override;
    void ApplyState(const RoomState& state) override;
    // The inventory and pick-ups as in every room after the first: a resumed game starts here
    // with them off.
    void AfterApply() override;
};
