#pragma once

#include "platform/component.h"

// The on-screen display of the countdown, below the game controller's object.
class GlobalAcidMachineTimer : public platform::Component {
public:
    // Whether the countdown display is shown.
    bool visible = false;
};
