#pragma once

#include "platform/animation.h"
#include "platform/component.h"

// On the hanging character of the rope cut-scene: answers the clips' events. The swing that
// reaches the knife takes it into the inventory and records room 1 state 2.
class E1_R0_Player : public platform::Component, public platform::AnimationEventReceiver {
public:
    // The knife to grab, an Item.
    platform::GameObject* knife = nullptr;
    // The object whose animator is watched.
    platform::GameObject* player = nullptr;
    // Reacts to the events; cleared when the cut-scene ends.
    bool isEnabled = true;

    void SwingPick_end();
    void Swing_Start();
    void FootOnGround();
    void FallingCollide();
    void fallingend() {}

    bool ReceiveAnimationEvent(std::string_view functionName) override;

private:
    bool PlayerSteady() const;
};
