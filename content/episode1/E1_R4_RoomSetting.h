#pragma once

#include "content/rooms/RoomScript.h"

class Pickup;

// Room 4, the generator room. Its one state, id 2: the gas can taken. The generator's lights,
// smoke and sound follow global state 2 (generator running).
class E1_R4_RoomSetting : public RoomScript {
public:
    E1_R4_RoomSetting() : RoomScript("R4", {2}) {}

    // Scene data; soundPlayerObject is not read.
    Item* gasCan = nullptr;
    platform::GameObject* lights = nullptr;
    platform::GameObject* smoke = nullptr;
    Pickup* gasCan_Pickup = nullptr;
    platform::GameObject* soundPlayerObject = nullptr;

    // Shows the generator running or stopped, then applies the state.
    void Apply() override;

protected:
    void Subscribe() override;
    void ApplyState(const RoomState& state) override;
    void AfterApply() override;
};
