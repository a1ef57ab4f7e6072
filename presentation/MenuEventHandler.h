#pragma once

#include "presentation/MenuHandlerBase.h"

// The main menu of "E1_Menu": new game (asking first when a save exists), resume, settings,
// credits and quit.
class MenuEventHandler : public MenuHandlerBase {
public:
    // "Canvas" -> "SettingsButtonContainer" under the game controller, found on the first frame.
    platform::Weak<platform::GameObject> settingsButton;

    // Starts a new game at once when no save exists, else asks whether to overwrite it.
    void ShowNewGameQuestion();
    void NewGameEvent() override;
    // Loads the saved game; without a usable one, room 1 of a fresh game.
    void ResumeEvent();
    // Also copies the stored values into the in-game menu's sliders.
    void SaveSettingsEvent(platform::GameObject* settingsSubMenu) override;
    // Loads the credits scene.
    void CreditEvent();
    // The five Persian items.
    void TextVisibility(bool state) override;
    // Lays out the language only for a main menu.
    void ResetUI() override;

    void OnFirstFrame() override;

protected:
    void OnNewGameStarting() override;

private:
    void CopyIntoInGameSliders() const;
};
