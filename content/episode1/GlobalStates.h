#pragma once

#include <cstdint>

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

// Whether the state of the record "*" exists and is true.
bool IsGlobalStateSet(GlobalState id);
// Sets the state true (nothing without it); with `store`, stores the record "*" again.
void SetGlobalState(GlobalState id, bool store = false);
