/*
 * Finds scene objects on demand for the puzzle help and the post-effect switches, and builds the
 * save path of episode 1. The button is looked up afresh on each call, below the game controller,
 * and a missing controller, button or settings object turns the call into a null result or no
 * action.
 */
#include "core/GameGlobalProperties.h"

#include "core/GameController.h"
#include "core/GlobalProperties.h"
#include "platform/engine.h"
#include "presentation/PuzzleHelp.h"
#include "presentation/SettingsRealTimeUpdate.h"

std::string GameGlobalProperties::Episode1_SaveGamePath() {
    return std::string(Episode1_SaveGameFolder) + "/" + Episode1_SaveGameFileNameWithExtension;
}

PuzzleHelp* GameGlobalProperties::PuzzleHelper() {
    return platform::Scenes().FindObjectOfType<PuzzleHelp>();
}

platform::GameObject* GameGlobalProperties::PuzzleHelpButton() {
    const GameController* controller = GlobalProperties::GameController();
    if (controller == nullptr) {
        return nullptr;
    }
    platform::Transform* button = controller->transform().Find("Canvas/PuzzleHelpButton");
    return button != nullptr ? &button->gameObject() : nullptr;
}

// Visibility is held in the scale alone: 0.7 on each axis is the shown size, zero the hidden one,
// and the object's active state is left untouched.
void GameGlobalProperties::ShowPuzzleButton() {
    if (platform::GameObject* button = PuzzleHelpButton()) {
        button->transform().localScale = {0.7f, 0.7f, 0.7f};
    }
}

void GameGlobalProperties::HidePuzzleButton() {
    if (platform::GameObject* button = PuzzleHelpButton()) {
        button->transform().localScale = platform::Vec3::Zero();
    }
}

void GameGlobalProperties::EnablePPE() {
    if (auto* settings = platform::Scenes().FindObjectOfType<SettingsRealTimeUpdate>()) {
        settings->EnablePPE();
    }
}

void GameGlobalProperties::DisablePPE() {
    if (auto* settings = platform::Scenes().FindObjectOfType<SettingsRealTimeUpdate>()) {
        settings->DisablePPE();
    }
}
