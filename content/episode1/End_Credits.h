#pragma once

#include "platform/animation.h"
#include "platform/component.h"

// Ends a credits roll outside the in-game menu, from the roll's "EndCredits" animation event.
class End_Credits : public platform::Component, public platform::AnimationEventReceiver {
public:
    // Hides the in-game credits and switches the main camera's post-processing on.
    void EndCredits();

    bool ReceiveAnimationEvent(std::string_view functionName) override;
};
