#include "core/base/GameGlobalProperties.h"

#include "core/base/ComponentLookup.h"

namespace {
constexpr platform::Vec3 kButtonScale{0.7f, 0.7f, 0.7f};

void SetScale(platform::GameObject* object, platform::Vec3 scale) {
    if (object != nullptr) {
        object->transform().localScale = scale;
    }
}
} // namespace

std::string GameGlobalProperties::Episode1_SaveGamePath() {
    return std::string(Episode1_SaveGameFolder) + "/" + Episode1_SaveGameFileNameWithExtension;
}

platform::GameObject* GameGlobalProperties::PuzzleHelpButton() {
    return component_lookup::ControllerChild("Canvas/PuzzleHelpButton");
}

void GameGlobalProperties::ShowPuzzleButton() {
    SetScale(PuzzleHelpButton(), kButtonScale);
}

void GameGlobalProperties::HidePuzzleButton() {
    SetScale(PuzzleHelpButton(), platform::Vec3::Zero());
}

void GameGlobalProperties::ShowSettingsButton() {
    SetScale(component_lookup::ControllerChild("Canvas/SettingsButtonContainer"), kButtonScale);
}

void GameGlobalProperties::HideSettingsButton() {
    SetScale(component_lookup::ControllerChild("Canvas/SettingsButtonContainer"),
             platform::Vec3::Zero());
}
