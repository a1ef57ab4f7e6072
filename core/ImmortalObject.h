#pragma once

#include "platform/component.h"

// Keeps its object (with its whole tree) alive across every scene load from its first frame.
class ImmortalObject : public platform::Component {
public:
    void OnFirstFrame() override;
};
