#pragma once

#include <cstdint>

struct RoomState;

// The game-wide states of the record "*", by their ids.
enum class GlobalState : std::int32_t {
    GasCanFilled = 1,
    GeneratorRunning = 2,
    AcidCountdownTriggered = 3,
    CountdownValues = 4,
    AcidRoomEntered = 5,
    LadderUsed = 6,
    CarKeysAvailable = 7,
    DisposalRoomOpened = 8,
    KeypadSeen = 9,
};

// The state of the game controller's record "*", or null without a controller or record.
RoomState* FindGlobalState(GlobalState id);
// Whether the state exists and is true.
bool IsGlobalStateSet(GlobalState id);
// Sets the state true (nothing without it); with `store`, stores the record "*" again.
void SetGlobalState(GlobalState id, bool store = false);

// The milestone save: writes the save file unless the acid room has been entered (global state
// 5); any error is ignored.
void WriteMilestoneSave();
