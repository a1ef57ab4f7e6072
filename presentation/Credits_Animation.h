#pragma once

#include "platform/component.h"

// The language-specific parts of a credits roll: only those of the game's language are active.
class Credits_Animation : public platform::Component {
public:
    platform::Weak<platform::GameObject> logo_EN;
    platform::Weak<platform::GameObject> logo_FA;
    platform::Weak<platform::GameObject> imageEn;
    platform::Weak<platform::GameObject> imageFa;

    void OnFirstFrame() override;
};
