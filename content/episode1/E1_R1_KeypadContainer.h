#pragma once

#include "input/ClickDetector.h"
#include "platform/component.h"

// On room 1's keypad overlay "KeypadContainer": a tap on the overlay's background, not on a key,
// hides it.
class E1_R1_KeypadContainer : public platform::Component {
public:
    void OnFirstFrame() override;

private:
    void ClickDetector_UIElementClicked(const ClickDetector::ClickList& clickData);
};
