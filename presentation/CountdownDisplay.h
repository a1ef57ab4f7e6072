#pragma once

#include "platform/component.h"

// The on-screen display of the countdown as the layers below the episode see it: shown or not.
// The episode's display (below the game controller's object) derives from it.
class CountdownDisplay : public platform::Component {
public:
    // Whether the countdown display is shown.
    bool visible = false;
};
