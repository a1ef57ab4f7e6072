#pragma once

#include "content/rooms/RoomScript.h"

class E1_R5_AcidTube;
class E1_R5_FuseBoxPuzzle;
class E1_R5_Gate;
class UseItem;

// Room 5's script, the acid chamber. States: 1 trap door open (room 9's ladder), 2 fuse box door
// open, 3 wire "Yellow2" cut, 4 wire "Blue1" cut, 5 fuse box solved, 6 gate open. The first
// entry of a game writes the last milestone save.
class E1_R5_RoomSetting : public RoomScript {
public:
    static constexpr std::int32_t kTrapDoorOpen = 1;
    static constexpr std::int32_t kFuseBoxDoorOpen = 2;
    static constexpr std::int32_t kYellowWireCut = 3;
    static constexpr std::int32_t kBlueWireCut = 4;
    static constexpr std::int32_t kFuseBoxSolved = 5;
    static constexpr std::int32_t kGateOpen = 6;

    E1_R5_RoomSetting() : RoomScript("R5", {1, 2, 3, 4, 5, 6}) {}

    E1_R5_FuseBoxPuzzle* puzzle = nullptr;
    // The close-up's frame, with the trigger "Zoom".
    platform::GameObject* fuseBoxFrame = nullptr;
    platform::GameObject* trapDoor = nullptr;
    UseItem* corpseUseItem = nullptr;
    E1_R5_Gate* gate = nullptr;
    // Stands in the way while the gate is closed.
    platform::GameObject* gateBlock = nullptr;
    E1_R5_AcidTube* acidTube = nullptr;

    // Copies the ladder's global state into state 1, counts both right wires cut as solved, then
    // applies every state.
    void Apply() override;

protected:
    void Subscribe() override;
    void ApplyState(const RoomState& state) override;
    // The first entry's save, then the acid room and the disposal room marked entered and open.
    void AfterApply() override;

private:
    bool IsSet(std::int32_t id) const;
    void ApplyFuseBoxDoor(bool open) const;
    void ApplySolved(bool solved) const;
    void ApplyGate(bool open) const;
    void Puzzle_WireCut(int index);
    void Gate_GateOpen();
};
