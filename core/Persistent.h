#pragma once

#include "platform/component.h"

// Keeps the game controller's object alive across scene loads and owns the global record "*".
class Persistent : public platform::Component {
public:
    // Creates the global record "*" with its nine states, unless it exists.
    void ResetGlobalSettings();

    void OnCreated() override;
};
