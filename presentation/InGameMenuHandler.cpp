/*
 * Passes the menu button's commands on to the pause menu, which is looked up again on each call;
 * if it is not found, the command does nothing.
 */
#include "presentation/InGameMenuHandler.h"

#include "base/ComponentLookup.h"
#include "presentation/MenuEventHandler_InGame.h"

namespace {
MenuEventHandler_InGame* InGameMenu() {
    return component_lookup::ComponentOf<MenuEventHandler_InGame>(
        component_lookup::ControllerChild("Canvas/MenuManager"));
}
} // namespace

void InGameMenuHandler::ShowMenus() {
    if (MenuEventHandler_InGame* menu = InGameMenu()) {
        menu->ShowMenu();
    }
}

void InGameMenuHandler::HideMenus() {
    if (MenuEventHandler_InGame* menu = InGameMenu()) {
        menu->HideMenu(false);
    }
}

void InGameMenuHandler::OnFirstFrame() {
    // Closing the menu also sets the time scale back to 1.
    HideMenus();
    if (platform::GameObject* button = settingButton.get()) {
        button->transform().localScale = platform::Vec3::Zero();
    }
}
