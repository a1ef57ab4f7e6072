#pragma once

#include "platform/animation.h"
#include "platform/component.h"

// On the intro's ghost of the player character: answers its clips' events.
class E1_Intro_EL : public platform::Component, public platform::AnimationEventReceiver {
public:
    // The ghost is out of her body: the second ghost sets off towards her.
    void OnELLeftHerBody();
    void OnELSawHerBody() {}
    void Summon();

    bool ReceiveAnimationEvent(std::string_view functionName) override;
};
