#pragma once

#include "platform/component.h"
#include "platform/geometry.h"

// The blueprint close-up ("BluePrintContainer"): dragged around under the finger, and closed by
// its back button, which gives the in-game buttons back and may remind the player of the safe.
class BluePrintNavigation : public platform::Component {
public:
    float dragSpeed = 0.01f;
    // The grab offset: (touch x - container x, container y - touch y).
    platform::Vec2 distance;
    platform::Weak<platform::GameObject> bluePrintBackButton;

    // The back button: closes the close-up and unlocks input.
    void BluePrintBackButton();

    void OnPressed() override;
    void OnDragged() override;
};
