#pragma once

#include "platform/animation.h"
#include "platform/component.h"

// The animated help figure: it faces the player character and, when its appearing clip calls
// "ShowHelp", speaks the current hint.
class PuzzleHelpAnimator : public platform::Component, public platform::AnimationEventReceiver {
public:
    // Chooses the hint for this moment and shows it as the ghost's subtitle line for 5 s.
    void ShowHelp();

    bool ReceiveAnimationEvent(std::string_view functionName) override;
    // Turns towards the player character, if there is one.
    void OnFrame() override;
};
