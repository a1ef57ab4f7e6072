#pragma once

#include "platform/component.h"

#include <vector>

// Stops the generator's sound as the character leaves room 4 by any of its exits.
class E1_R4_StopPowerGeneratorSound : public platform::Component {
public:
    // The room's exits: objects with a DoorInteraction or a NavLoadRoomSensor.
    std::vector<platform::GameObject*> doors;

    void OnFirstFrame() override;
};
