#pragma once

#include "input/ClickDetector.h"
#include "platform/component.h"

// The safe keypad overlay of room 7: a tap on its background (not on a key) closes it.
class E1_R7_KeypadContainer : public platform::Component {
public:
    void OnFirstFrame() override;

private:
    void ClickDetector_UIElementClicked(const ClickDetector::ClickList& clickData);
};
