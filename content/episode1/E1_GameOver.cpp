/*
 * Prepares the whole screen on the first frame and then leaves the rest to a routine, which waits
 * and asks the controller to load. The inventory window is closed, the cut-scene state started and
 * all audio stopped before the wait begins. Without a controller no load takes place.
 */
#include "content/episode1/E1_GameOver.h"

#include "base/GameGlobalProperties.h"
#include "base/GlobalProperties.h"
#include "base/LanguageObjects.h"
#include "core/GameController.h"
#include "platform/text.h"
#include "presentation/AudioManager.h"
#include "presentation/PuzzleHelp.h"

namespace {
constexpr double kSecondsBeforeLoad = 5;
} // namespace

void E1_GameOver::OnFirstFrame() {
    ShowMessage();
    if (PuzzleHelp* help = GameGlobalProperties::PuzzleHelper()) {
        help->Invisible();
    }
    GameGlobalProperties::HideSettingsButton();
    if (GameController* controller = GlobalProperties::GameController()) {
        controller->CloseInventoryWindow();
        controller->StartCutScene();
    }
    if (AudioManager* audio = GlobalProperties::AudioManager()) {
        audio->StopAll();
    }
    StartRoutine(LoadAfterAWhile());
}

void E1_GameOver::ShowMessage() const {
    platform::UIText* text = textObject.get();
    const std::optional<bool> english = ShowsEnglish();
    // Testing english asks whether ShowsEnglish gave a value, not whether that value is true. With
    // no value the text object keeps what it already shows.
    if (text != nullptr && english) {
        text->text = *english ? englishText : platform::ShapeRtl(persianText);
    }
}

// A failed load leaves the screen up; its load control then leads on (E1_GameOver_Load).
platform::Routine E1_GameOver::LoadAfterAWhile() {
    co_await platform::WaitSeconds{kSecondsBeforeLoad};
    // Looked up only after the wait, so no controller pointer is held across the five seconds.
    if (GameController* controller = GlobalProperties::GameController()) {
        controller->LoadGame();
    }
}
