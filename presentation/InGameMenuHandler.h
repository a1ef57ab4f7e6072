#pragma once

#include "platform/component.h"

// Opens and closes the in-game menu, from its button.
class InGameMenuHandler : public platform::Component {
public:
    platform::Weak<platform::GameObject> settingButton;

    // Opens the in-game menu under "Canvas" -> "MenuManager".
    void ShowMenus();
    // Closes it, leaving the menu button hidden.
    void HideMenus();

    void OnFirstFrame() override;
};
