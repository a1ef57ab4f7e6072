/*
 * Silences the game and hides its interface on the first frame, then subscribes to two signals of
 * the intro camera: full zoom sets the ghost going, a finished fade-out loads room 1. After that
 * this class does nothing by itself and only reacts to those events. The scripts on the two ghosts
 * reach each other's objects through Find, so EL and murderer must be set here for the scene to
 * advance.
 */
#include "content/episode1/E1_Intro_Director.h"

#include "base/GameGlobalProperties.h"
#include "base/GlobalProperties.h"
#include "content/episode1/IntroSteps.h"
#include "core/GameController.h"
#include "inventory/InventoryButton.h"
#include "inventory/ItemSlot.h"
#include "navigation/CameraFollow.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "presentation/AudioManager.h"
#include "presentation/CameraFade.h"
#include "presentation/InGameMenuHandler.h"
#include "presentation/MenuEventHandler_InGame.h"

E1_Intro_Director* E1_Intro_Director::Find() {
    return platform::Scenes().FindObjectOfType<E1_Intro_Director>();
}

void E1_Intro_Director::OnFirstFrame() {
    if (AudioManager* audio = GlobalProperties::AudioManager()) {
        audio->StopAll();
    }
    HideInGameMenu();
    if (Camera1 != nullptr) {
        if (auto* follow = Camera1->gameObject().GetComponent<CameraFollow>()) {
            Listen(follow->OnCameraHasMaxZoomSize,
                   [this] { CameraFollow_OnCameraHasMaxZoomSize(); });
        }
        if (auto* fade = Camera1->gameObject().GetComponent<CameraFade>()) {
            Listen(fade->OnFadedOut, [] { LoadRoomOne(); });
        }
    }
    // Has to follow the StopAll above, which would otherwise silence the ambience too.
    AudioManager::PlayIfLoaded("FX_Ambient", false);
    if (auto* handler = platform::Scenes().FindObjectOfType<InGameMenuHandler>()) {
        handler->HideMenus();
    }
    GameController* controller = GlobalProperties::GameController();
    // The path starts at the controller's own transform, so the container must stay under its
    // Canvas child. If it isn't found, the button keeps its size.
    platform::Transform* settings =
        controller != nullptr ? controller->transform().Find("Canvas/SettingsButtonContainer")
                              : nullptr;
    if (settings != nullptr) {
        settings->localScale = {0.7f, 0.7f, 0.7f};
    }
    GameGlobalProperties::HidePuzzleButton();
}

void E1_Intro_Director::HideInGameMenu() {
    auto* menu = platform::Scenes().FindObjectOfType<MenuEventHandler_InGame>();
    // Without an in-game menu the function ends here, and the inventory button and the slot are
    // left as they are.
    if (menu == nullptr) {
        return;
    }
    menu->ResetUI();
    if (InventoryButton* button = GlobalProperties::InventoryButton()) {
        button->Hide();
    }
    if (ItemSlot* usingSlot = GlobalProperties::UsingSlot()) {
        usingSlot->Hide();
    }
    menu->HideMenu(false);
}

void E1_Intro_Director::CameraFollow_OnCameraHasMaxZoomSize() const {
    SetTriggerOn(EL, "Go");
    // The root and its "Graphics" child are animated separately, so both need the trigger to stay
    // in step. With no EL or no such child a null is passed on, which SetTriggerOn must accept.
    platform::Transform* graphics = EL != nullptr ? EL->transform().Find("Graphics") : nullptr;
    SetTriggerOn(graphics != nullptr ? &graphics->gameObject() : nullptr, "Go");
}
