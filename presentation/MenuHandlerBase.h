#pragma once

#include "platform/component.h"
#include "platform/routine.h"

#include <cstdint>
#include <string>
#include <vector>

class SetMenuItems;

namespace platform {
class UIText;
}

// What the main menu and the in-game menu share: the items of both languages, the new-game
// command and its text fade, the settings panel and quitting. The two handlers differ only where
// their operations say so.
class MenuHandlerBase : public platform::Component {
public:
    enum class Language : std::int32_t { En = 0, Fa = 1 };
    enum class MenuType : std::int32_t { InGame = 0, MainMenu = 1 };

    MenuType menuType = MenuType::MainMenu;
    // The language shown; set from the game controller's when the menu starts.
    Language menuLanguage = Language::En;
    // The language last laid out.
    Language lastMenuLanguage = Language::En;
    // The menu's root, with "MainMenu", "SettingsSubMenu" and "NewGameDialog".
    platform::Weak<platform::GameObject> menuContainer;

    // New game, without asking or after the yes of the confirmation dialog.
    virtual void NewGameEvent();
    // The no of the confirmation dialog: closes it.
    void NewGameCancel();
    // Opens the settings panel over the items.
    void SettingsEvent();
    // Stores the panel's three values in the preference store and closes the panel.
    virtual void SaveSettingsEvent(platform::GameObject* settingsSubMenu);
    // Closes the panel, dropping its unsaved slider changes.
    void ReturnToMainMenuEvent(platform::GameObject* settingsSubMenu);
    // Logs "Aplication.Quit" and ends the application.
    void QuitGame();
    // Sets the Persian item texts (those of this menu) to black, opaque or transparent.
    virtual void TextVisibility(bool state) = 0;
    // Hides every item set and the settings panel, then shows the items of menuLanguage.
    virtual void ResetUI();
    // The language the game controller shows, as this menu's own.
    static Language ControllerLanguage();

    // Lays the menu out again once its language changed.
    void OnFrame() override;

protected:
    // Plays the page sound, as most commands do first.
    static void PlayPageSound();
    // The named object below menuContainer (inactive ones too), or null.
    platform::GameObject* ContainerChild(const char* name) const;
    void SetContainerChildScale(const char* name, platform::Vec3 scale) const;
    SetMenuItems* Items() const;
    // Gives every item text there is that colour / that alpha (keeping its colour).
    void SetItemColour(platform::Color colour) const;
    void SetItemAlpha(float alpha) const;
    // Blacks the named Persian item texts out or in.
    void SetPersianTextsVisible(const std::vector<platform::UIText*>& texts, bool state) const;
    // Asks whether to overwrite the saved game, in the controller's language.
    void AskNewGame() const;
    // Forgets the game played so far: records, keypads, items, room entry, the finished flag.
    static void ResetToFreshGame();
    // Puts the game back to its start, then fades the items out and loads the intro. Nothing
    // that fails on the way stops the game: it is logged and the intro still comes.
    void StartNewGame();
    // What the main menu does besides when a new game starts.
    virtual void OnNewGameStarting() {}
    // Shows the items and the panel of menuLanguage.
    void LayOutLanguage() const;

private:
    void ResetGame();
    static void StopCountdown();
    platform::Routine TextFade(std::string targetScene);
};
