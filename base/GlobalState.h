#pragma once

#include <cstdint>

// The states of the global record "*", by Id, and how many there are.
struct GlobalState {
    enum Id : std::int32_t {
        GasCanFilled = 1,
        GeneratorRunning = 2,
        CountdownTriggered = 3,
        // Its values hold the countdown's isWorking, currentMinutes and currentSeconds.
        CountdownValues = 4,
        // While false, milestones write the auto-save.
        AcidRoomEntered = 5,
        LadderUsed = 6,
        CarKeysAvailable = 7,
        DisposalRoomOpened = 8,
        KeypadSeen = 9,
    };
    static constexpr int kCount = 9;
};
