#pragma once

#include "platform/component.h"

// On the intro's murdered body of the player character: it wears no backpack.
class E1_Intro_Player : public platform::Component {
public:
    void OnFirstFrame() override;
};
