#pragma once

#include "platform/component.h"

// A ghost that keeps facing the player character: right (positive x scale) when the character
// is level with it or to its right, left otherwise.
class Ghost_EL_General : public platform::Component {
public:
    void OnFrame() override;
};
