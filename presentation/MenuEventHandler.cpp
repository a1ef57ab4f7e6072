/*
 * Runs the main menu's commands on top of the shared menu base. A new game goes through the
 * question when a save may exist, and the base then resets the game and fades into the intro.
 * Resume tries the save first and falls back to a reset and room 1. The first frame hides the
 * in-game buttons and lays out the items.
 */
#include "presentation/MenuEventHandler.h"

#include "base/ComponentLookup.h"
#include "base/GameControllerBase.h"
#include "base/GameGlobalProperties.h"
#include "base/GlobalProperties.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "presentation/AudioManager.h"
#include "presentation/PuzzleHelp.h"
#include "presentation/SetMenuItems.h"
#include "presentation/SettingsPreferences.h"

namespace {
constexpr platform::Vec3 kButtonScale{0.7f, 0.7f, 0.7f};

void StopMenuMusic() {
    AudioManager::StopIfLoaded("Music_MainMenu");
}

// A file test that fails counts as a save being there: the player is asked.
bool SaveMayExist(const std::string& path) {
    try {
        return platform::Files().FileExists(path);
    } catch (const std::exception&) {
        return true;
    }
}
} // namespace

void MenuEventHandler::OnFirstFrame() {
    if (platform::GameObject* usingSlot = GlobalProperties::UsingSlotGameObject()) {
        usingSlot->transform().localScale = platform::Vec3::Zero();
    }
    settingsButton = component_lookup::ControllerChild("Canvas/SettingsButtonContainer");
    if (platform::GameObject* button = settingsButton.get()) {
        button->transform().localScale = platform::Vec3::Zero();
    }
    // This runs the override below, so a main menu gets its base reset and then its language.
    ResetUI();
    GameGlobalProperties::HidePuzzleButton();
    // Starting a new game clears this flag, and the new-game command is ignored until it is set
    // again.
    GameGlobalProperties::CanUseMenuItems = true;
}

void MenuEventHandler::ResetUI() {
    MenuHandlerBase::ResetUI();
    if (menuType == MenuType::MainMenu) {
        LayOutLanguage();
    }
}

void MenuEventHandler::TextVisibility(bool state) {
    if (const SetMenuItems* items = Items()) {
        SetPersianTextsVisible({items->NewGame.get(), items->Resume.get(), items->Settings.get(),
                                items->Credits.get(), items->Quit.get()},
                               state);
    }
}

void MenuEventHandler::ShowNewGameQuestion() {
    const GameControllerBase* controller = GlobalProperties::Controller();
    // Without a controller there is no path to test. The call then goes on to AskNewGame, which
    // also needs a controller and returns without asking.
    if (controller != nullptr && !SaveMayExist(controller->SaveFilePath())) {
        NewGameEvent();
        return;
    }
    AskNewGame();
}

void MenuEventHandler::NewGameEvent() {
    // The sound plays even when the base ignores the command because a new game is already
    // starting.
    PlayPageSound();
    MenuHandlerBase::NewGameEvent();
}

void MenuEventHandler::OnNewGameStarting() {
    // The base calls this during its reset, before the fade starts, so the menu music is silent
    // while the items fade out.
    StopMenuMusic();
}

void MenuEventHandler::ResumeEvent() {
    PlayPageSound();
    StopMenuMusic();
    if (PuzzleHelp* help = GameGlobalProperties::PuzzleHelper()) {
        help->Invisible();
    }
    GameControllerBase* controller = GlobalProperties::Controller();
    if (controller == nullptr) {
        return;
    }
    controller->HideSubTitle();
    // Loading empties the using slot first.
    if (controller->LoadGame()) {
        // A loaded save needs neither the reset nor the room change below.
        return;
    }
    // Whatever the refused save or an earlier game left behind goes.
    ResetToFreshGame();
    controller->LoadRoom(1, 1);
    if (platform::GameObject* button = settingsButton.get()) {
        // The first frame scaled this button to zero, so the fallback has to bring it back at 0.7
        // of its full size.
        button->transform().localScale = kButtonScale;
    }
}

void MenuEventHandler::SaveSettingsEvent(platform::GameObject* settingsSubMenu) {
    // The base must store the panel's values first, because the copy below reads them from the
    // preferences.
    MenuHandlerBase::SaveSettingsEvent(settingsSubMenu);
    CopyIntoInGameSliders();
}

void MenuEventHandler::CopyIntoInGameSliders() const {
    if (platform::GameObject* panel =
            component_lookup::ControllerChild("Canvas/MenuManager/Menus/SettingsSubMenu")) {
        SettingsPreferences::LoadIntoSliders(*panel);
    }
}

void MenuEventHandler::CreditEvent() {
    PlayPageSound();
    StopMenuMusic();
    platform::Scenes().LoadScene("E1_Credits");
}
