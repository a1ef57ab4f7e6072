#pragma once

#include "platform/component.h"

// Placed in a scene: after a loaded game that had gone past room 1, items may be picked up.
class SaveGameAction : public platform::Component {
public:
    void OnFirstFrame() override;
};
