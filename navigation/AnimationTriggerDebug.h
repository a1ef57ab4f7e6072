#pragma once

#include "platform/component.h"

// Keeps the character's animation at its default speed except while input is locked.
class AnimationTriggerDebug : public platform::Component {
public:
    // Puts the agent's animator speed back to the agent's default.
    void OnFrame() override;
};
