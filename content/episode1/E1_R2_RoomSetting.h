#pragma once

#include "content/rooms/RoomScript.h"

class DoorInteraction;
class E1_R2_DisposalRoomDoor;

// Room 2, the corridor. State 1: the disposal-room door opened (by the keycard, or by having
// been in room 5).
class E1_R2_RoomSetting : public RoomScript {
public:
    E1_R2_RoomSetting() : RoomScript("R2", {1}) {}

    // The door with its DoorInteraction, UseItem and E1_R2_DisposalRoomDoor; scene data.
    platform::GameObject* disposalRoomDoor = nullptr;
    DoorInteraction* disposalRoomDoorInteraction = nullptr;
    E1_R2_DisposalRoomDoor* disposalDoorScript = nullptr;

    // Opens the door's state first when the disposal room was opened anywhere (global state 8).
    void Apply() override;

protected:
    void Subscribe() override;
    void ApplyState(const RoomState& state) override;
    void AfterApply() override;

private:
    void DisposalDoorScript_DisposalRoomOpened();
    RoomState* FirstState();
};
