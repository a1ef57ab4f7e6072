/*
 * Joins the save path and shows or hides the puzzle-help button through its scale, doing nothing
 * when the button is not found.
 */
#include "core/base/GameGlobalProperties.h"

#include "core/base/ComponentLookup.h"

std::string GameGlobalProperties::Episode1_SaveGamePath() {
    return std::string(Episode1_SaveGameFolder) + "/" + Episode1_SaveGameFileNameWithExtension;
}

platform::GameObject* GameGlobalProperties::PuzzleHelpButton() {
    return component_lookup::ControllerChild("Canvas/PuzzleHelpButton");
}

void GameGlobalProperties::ShowPuzzleButton() {
    if (platform::GameObject* button = PuzzleHelpButton()) {
        button->transform().localScale = {0.7f, 0.7f, 0.7f};
    }
}

void GameGlobalProperties::HidePuzzleButton() {
    if (platform::GameObject* button = PuzzleHelpButton()) {
        // The object stays active at zero scale, and ShowPuzzleButton brings it back by setting
        // 0.7 on each axis.
        button->transform().localScale = platform::Vec3::Zero();
    }
}
