/*
 * Sets up the in-game menu once, on its first frame, skipping the fade or the menu handler if it
 * is absent.
 */
#include "presentation/ShowMenus_InGame.h"

#include "presentation/CameraFade.h"
#include "presentation/MenuEventHandler_InGame.h"

void ShowMenus_InGame::OnFirstFrame() {
    if (CameraFade* screenFade = fade.get()) {
        screenFade->FadeIn();
    }
    if (auto* menu = gameObject().GetComponent<MenuEventHandler_InGame>()) {
        menu->menuLanguage = MenuHandlerBase::ControllerLanguage();
    }
}
