#pragma once

#include "platform/component.h"

// Once the door keypad has been opened, keeps the room's "Door" open by its DoorInteraction
// rather than by the crowbar or the keypad, on every frame.
class InteractionManager : public platform::Component {
public:
    void OnFrame() override;
};
