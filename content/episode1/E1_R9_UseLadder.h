#pragma once

#include "platform/component.h"

class DoorInteraction;

// The ladder of room 9: climbing it records that room 5's trap door is to be shown.
class E1_R9_UseLadder : public platform::Component {
public:
    // The ladder's door into room 5; scene data.
    DoorInteraction* ladderInteraction = nullptr;

    void OnFirstFrame() override;
};
