/*
 * Opens and closes the pause menu by scaling its panels and switching the time scale between 0 and
 * 1. ShowMenu remembers whether the help button was visible, and ResumeEvent uses that to bring it
 * back before closing. Both opening and closing end in ResetUI, so the items are laid out afresh
 * each time.
 */
#include "presentation/MenuEventHandler_InGame.h"

#include "base/GameGlobalProperties.h"
#include "base/GlobalProperties.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "presentation/CreditsInGame.h"
#include "presentation/PuzzleHelp.h"
#include "presentation/SetMenuItems.h"

using platform::Vec3;

void MenuEventHandler_InGame::ShowNewGameQuestion() {
    AskNewGame();
}

void MenuEventHandler_InGame::ResumeEvent() {
    PlayPageSound();
    if (PuzzleHelp* help = GameGlobalProperties::PuzzleHelper()) {
        help->Invisible();
    }
    // The lines of a cut-scene or a conversation go on where the pause stopped them.
    if (hasHelpButtonBefore) {
        GameGlobalProperties::ShowPuzzleButton();
    }
    HideMenu(true);
}

void MenuEventHandler_InGame::CreditEvent() {
    PlayPageSound();
    // If no credits object is loaded, only the page sound plays.
    if (CreditsInGame* credits = platform::Scenes().FindObjectOfType<CreditsInGame>()) {
        credits->RestartCredits();
    }
}

void MenuEventHandler_InGame::TextVisibility(bool state) {
    if (const SetMenuItems* items = Items()) {
        SetPersianTextsVisible({items->NewGame.get(), items->Resume.get(), items->Credits.get(),
                                items->Settings.get()},
                               state);
    }
}

void MenuEventHandler_InGame::ResetUI() {
    // The base hides both item sets, so the language has to be laid out after it.
    MenuHandlerBase::ResetUI();
    LayOutLanguage();
}

void MenuEventHandler_InGame::ShowMenu() {
    PlayPageSound();
    const platform::GameObject* helpButton = GameGlobalProperties::PuzzleHelpButton();
    // This must be read before HidePuzzleButton below, or the button would always count as hidden.
    // A scale of zero means hidden.
    hasHelpButtonBefore = helpButton != nullptr && helpButton->transform().localScale.x > 0;
    const SetMenuItems* items = Items();
    if (const platform::UIText* persian = items != nullptr ? items->NewGame.get() : nullptr) {
        // The fade of a new game leaves the item texts transparent, so alpha goes back to 1 here.
        // ResetUI below then turns this menu's Persian texts black.
        SetItemColour({persian->color.r, persian->color.g, persian->color.b, 1});
    }
    platform::GameTime().SetTimeScale(0);
    // Without this, a new-game command would stay blocked after an earlier new game cleared the
    // flag.
    GameGlobalProperties::CanUseMenuItems = true;
    SetMenusScale(Vec3::One());
    GameGlobalProperties::HideSettingsButton();
    GameGlobalProperties::HidePuzzleButton();
    ResetUI();
}

void MenuEventHandler_InGame::HideMenu(bool showSettingsButton) {
    platform::GameTime().SetTimeScale(1);
    GameGlobalProperties::CanUseMenuItems = true;
    SetMenusScale(Vec3::Zero());
    if (showSettingsButton) {
        GameGlobalProperties::ShowSettingsButton();
    } else {
        GameGlobalProperties::HideSettingsButton();
    }
    ResetUI();
}

// The blocker comes and goes with the menu; the settings panel and the question open over it.
void MenuEventHandler_InGame::SetMenusScale(Vec3 mainMenu) const {
    SetContainerChildScale("MenuBlocker", mainMenu);
    SetContainerChildScale("MainMenu", mainMenu);
    // The settings panel is closed on opening and on closing alike, so the menu starts with its
    // items.
    SetContainerChildScale("SettingsSubMenu", Vec3::Zero());
}
