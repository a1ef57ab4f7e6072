#pragma once

#include "platform/animation.h"
#include "platform/component.h"

// Plays a footstep each time a foot of the walking or running character touches the floor; the
// clips' animation events call it.
class PlayerFootsteps : public platform::Component, public platform::AnimationEventReceiver {
public:
    void footlefttouchfloor();
    void footrighttouchfloor();

    bool ReceiveAnimationEvent(std::string_view functionName) override;
};
