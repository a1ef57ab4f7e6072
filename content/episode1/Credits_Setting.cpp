/*
 * Sets the credits up once on the first frame, then polls the pointer until a press leaves the
 * scene. Setup silences what was playing, starts the credits music and clears help, puzzle button
 * and settings button off the screen. The controller is consulted twice: its language picks the
 * logo at the start, its finished flag picks the next scene at the press.
 */
#include "content/episode1/Credits_Setting.h"

#include "base/GameGlobalProperties.h"
#include "base/GlobalProperties.h"
#include "core/GameController.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "presentation/AudioManager.h"
#include "presentation/PuzzleHelp.h"

void Credits_Setting::OnFirstFrame() {
    if (PuzzleHelp* help = GameGlobalProperties::PuzzleHelper()) {
        help->Invisible();
    }
    if (AudioManager* audio = GlobalProperties::AudioManager()) {
        // StopAll has to come before Play; the other way round it would cut off the credits music
        // as well.
        audio->StopAll();
        audio->Play("Music_Credits", false);
    }
    GameGlobalProperties::HidePuzzleButton();
    GameGlobalProperties::HideSettingsButton();
    const GameController* controller = GlobalProperties::GameController();
    // Only exactly "EN" counts as English: with another language, or without a controller, faLogo
    // gets the trigger.
    const bool english = controller != nullptr && controller->Language == "EN";
    const platform::GameObject* logo = english ? enLogo.get() : faLogo.get();
    if (auto* animator = logo != nullptr ? logo->GetComponent<platform::Animator>() : nullptr) {
        animator->SetTrigger("Start");
    }
}

void Credits_Setting::OnFrame() {
    if (!platform::Pointer().GetButtonDown()) {
        return;
    }
    if (AudioManager* audio = GlobalProperties::AudioManager()) {
        audio->StopAll();
    }
    const GameController* controller = GlobalProperties::GameController();
    // Without a controller the game counts as unfinished, so the press leads to E1_Menu.
    const bool finished = controller != nullptr && controller->isGameFinished;
    platform::Scenes().LoadScene(finished ? "E1_Episode2Teaser" : "E1_Menu");
}
