#pragma once

#include "platform/component.h"

namespace platform {
class Animator;
}

// The rope's collider in the cut-scene: pressed while the character holds the knife (a state
// tagged "CanUseKnife"), it cuts the rope. The press reaches it whatever the input lock.
class E1_R0_CutRope : public platform::Component {
public:
    // The character whose animator is driven.
    platform::GameObject* player = nullptr;

    void OnFirstFrame() override;
    void OnPressed() override;

private:
    platform::Animator* animator_ = nullptr;
};
