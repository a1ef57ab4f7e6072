#pragma once

#include "platform/component.h"

#include <vector>

class CameraFade;

// Starts the main menu: fades it in, takes the game's language, plays the menu music, and
// leaves the resume items out when there is no save.
class ShowMenus : public platform::Component {
public:
    // The resume items of both languages.
    std::vector<platform::Weak<platform::GameObject>> resumeButtons;
    platform::Weak<CameraFade> fade;

    void OnFirstFrame() override;
};
