#pragma once

#include "platform/component.h"

// Plays the save icon's animation while the icon shows: trigger "Saving" of its animator.
class SaveGameAnimation : public platform::Component {
public:
    void OnFirstFrame() override;
};
