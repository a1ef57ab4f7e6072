/*
 * Sets up the main menu once, on its first frame, with the fade and the menu handler used only if
 * they are present. Whether a save file is found decides if the resume items stay.
 */
#include "presentation/ShowMenus.h"

#include "base/GameControllerBase.h"
#include "base/GlobalProperties.h"
#include "platform/engine.h"
#include "presentation/AudioManager.h"
#include "presentation/CameraFade.h"
#include "presentation/MenuEventHandler.h"

namespace {
bool SaveExists() {
    const GameControllerBase* controller = GlobalProperties::Controller();
    try {
        // A missing controller or a failed lookup counts as no save, so the menu still opens.
        return controller != nullptr && platform::Files().FileExists(controller->SaveFilePath());
    } catch (const std::exception&) {
        return false;
    }
}
} // namespace

void ShowMenus::OnFirstFrame() {
    if (CameraFade* screenFade = fade.get()) {
        screenFade->FadeIn();
    }
    if (auto* menu = gameObject().GetComponent<MenuEventHandler>()) {
        menu->menuLanguage = MenuHandlerBase::ControllerLanguage();
    }
    if (!SaveExists()) {
        for (const auto& button : resumeButtons) {
            if (platform::GameObject* item = button.get()) {
                // Items are only switched off here, never on.
                item->SetActive(false);
            }
        }
    }
    AudioManager::PlayIfLoaded("Music_MainMenu", false);
}
