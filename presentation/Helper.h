#pragma once

#include "platform/component.h"

// The help button's operation.
class Helper : public platform::Component {
public:
    // Chooses the current hint, then calls up the help figure.
    void ShowHelp();
};
