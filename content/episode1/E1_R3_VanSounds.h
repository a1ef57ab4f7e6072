#pragma once

#include "platform/animation.h"
#include "platform/component.h"

// The van's sounds, called by the animation events of its clips.
class E1_R3_VanSounds : public platform::Component, public platform::AnimationEventReceiver {
public:
    // Plays "FX_Car" unless it is playing already.
    void OnDrive();
    void OnStopCar();
    void OnOpenCarDoor();
    void OnStartCar();

    bool ReceiveAnimationEvent(std::string_view functionName) override;
};
