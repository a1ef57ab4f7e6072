#pragma once

#include "platform/component.h"

// The credits scene: plays the credits music and the logo of the language, and leaves at a
// press for the teaser after a finished game, else for the main menu.
class Credits_Setting : public platform::Component {
public:
    platform::Weak<platform::GameObject> enLogo;
    platform::Weak<platform::GameObject> faLogo;

    void OnFirstFrame() override;
    void OnFrame() override;
};
