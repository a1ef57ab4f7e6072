#pragma once

#include "presentation/MenuHandlerBase.h"

// The in-game (pause) menu under "GameController" -> "Canvas" -> "MenuManager": while it is
// shown the game stands still (time scale 0).
class MenuEventHandler_InGame : public MenuHandlerBase {
public:
    // Whether the puzzle help button was shown when the menu opened.
    bool hasHelpButtonBefore = false;

    MenuEventHandler_InGame() { menuType = MenuType::InGame; }

    // Always asks whether to overwrite the saved game.
    void ShowNewGameQuestion();
    // Closes the menu, giving the help button back as it was.
    void ResumeEvent();
    // Plays the in-game credits from their start.
    void CreditEvent();
    // The Persian new-game, resume, credits and settings items.
    void TextVisibility(bool state) override;
    // Always lays out the language.
    void ResetUI() override;
    // Opens the menu and pauses the game.
    void ShowMenu();
    // Closes the menu, lets the game run and shows the menu button if asked to.
    void HideMenu(bool showSettingsButton);

private:
    void SetMenusScale(platform::Vec3 mainMenu) const;
};
