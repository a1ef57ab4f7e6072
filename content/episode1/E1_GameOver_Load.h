#pragma once

#include "platform/component.h"

// The game-over screen's load control.
class E1_GameOver_Load : public platform::Component {
public:
    // Loads the auto-save; when there is no usable one, goes to the main menu instead, so the
    // screen is never a dead end.
    void OnTap();
};
