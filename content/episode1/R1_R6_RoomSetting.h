#pragma once

#include "content/rooms/RoomScript.h"

class DoorInteraction;
class E1_R6_LeftDoorControl;
class E1_R6_UseCrowbarOnDoor;
class Item;
class Pickup;

// Room 6, the storage: the hose (state 1 taken) and the left door forced with the crowbar
// (state 2); its lights burn while the generator runs.
class R1_R6_RoomSetting : public RoomScript {
public:
    R1_R6_RoomSetting() : RoomScript("R6", {1, 2}) {}

    // Scene data: the hose (Item and Pickup), the left door (DoorInteraction, the crowbar use
    // and the locked-door control) and the lights.
    platform::Weak<platform::GameObject> hose;
    platform::Weak<platform::GameObject> door;
    platform::Weak<platform::GameObject> lights;
    // Taken from hose and door on the first frame.
    Item* hoseItem = nullptr;
    Pickup* hosePickUp = nullptr;
    DoorInteraction* doorInteraction = nullptr;
    E1_R6_UseCrowbarOnDoor* doorUseCrowbar = nullptr;
    E1_R6_LeftDoorControl* doorControl = nullptr;

    // The lights follow the generator (global state 2), then the room's own states.
    void Apply() override;

protected:
    void Subscribe() override;
    void ApplyState(const RoomState& state) override;
    void AfterApply() override;

private:
    void ApplyDoorForced(bool forced);
};
