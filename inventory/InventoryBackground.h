#pragma once

#include "platform/component.h"

// The backdrop behind the open inventory window; its UI button is bound to ClickEvent.
class InventoryBackground : public platform::Component {
public:
    // Closes an open window and gives the button its stored scale.
    void ClickEvent();
};
