#pragma once

#include "platform/component.h"

#include <vector>

class CameraFade;

// Starts the in-game menu: fades it in and takes the game's language.
class ShowMenus_InGame : public platform::Component {
public:
    std::vector<platform::Weak<platform::GameObject>> resumeButtons;
    platform::Weak<CameraFade> fade;

    void OnFirstFrame() override;
};
