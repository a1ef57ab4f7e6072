#pragma once

#include "platform/event.h"
#include "platform/object.h"

#include <string>

class PuzzleHelp;

// Process-wide game values: the save path, the menu flag, the current puzzle hint and the
// puzzle-help button.
class GameGlobalProperties {
public:
    static constexpr const char* Episode1_SaveGameFolder =
        "/storage/emulated/0/Kelvanorrish/Tarrowden/E1/SaveGame";
    static constexpr const char* Episode1_SaveGameFileName = "Tarrowden_E1_SaveGame_AutoSave000";
    static constexpr const char* Episode1_SaveGameFileNameWithExtension =
        "Tarrowden_E1_SaveGame_AutoSave000.sg";
    // The folder, "/" and the file name with its extension.
    static std::string Episode1_SaveGamePath();
    // The scene of a room: "E<episode>_R<room>", or "E<episode>_SplashScreen" for room 0.
    static std::string RoomSceneName(int episode, int roomNumber);

    static inline bool CanUseMenuItems = false;
    static inline std::string currentPuzzleHint_EN;
    static inline std::string currentPuzzleHint_FA;
    // Puts the menu flag and the hints back to their program-start values.
    static void ResetToProgramStart() {
        CanUseMenuItems = false;
        currentPuzzleHint_EN.clear();
        currentPuzzleHint_FA.clear();
    }

    // The first PuzzleHelp among the loaded scenes, or null.
    static PuzzleHelp* PuzzleHelper();
    // The object "PuzzleHelpButton" under the controller's "Canvas", or null.
    static platform::GameObject* PuzzleHelpButton();
    static void ShowPuzzleButton();
    static void HidePuzzleButton();
    // Shows / hides the in-game menu button "SettingsButtonContainer" under the controller's
    // "Canvas".
    static void ShowSettingsButton();
    static void HideSettingsButton();
    // Chooses the hint for the puzzles' state and the current room and stores it in both
    // languages; leaves it as it is while the safe is closed and the room-5 gate open.
    static void UpdateHelp();
    // Raised by UpdateHelp with the hint it chose (English, Persian as shown).
    static platform::Event<GameGlobalProperties, const std::string&, const std::string&>&
    HintChosen();
    // Switch the brightness on the picture on / off, on the first SettingsRealTimeUpdate found.
    static void EnablePPE();
    static void DisablePPE();
};
