#pragma once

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

    static inline bool CanUseMenuItems = false;
    static inline std::string currentPuzzleHint_EN;
    static inline std::string currentPuzzleHint_FA;

    // The first PuzzleHelp among the loaded scenes, or null.
    static PuzzleHelp* PuzzleHelper();
    // The object "PuzzleHelpButton" under the controller's "Canvas", or null.
    static platform::GameObject* PuzzleHelpButton();
    static void ShowPuzzleButton();
    static void HidePuzzleButton();
    // Switch the brightness on the picture on / off, on the first SettingsRealTimeUpdate found.
    static void EnablePPE();
    static void DisablePPE();
};
