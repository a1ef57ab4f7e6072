/*
 * Clears the interface on the first frame and then waits for whichever comes first, the video's
 * end or a press; both load the same credits scene. The controller is put into its cut-scene
 * state, while the slot and the buttons are hidden one by one.
 */
#include "content/episode1/E1_Ending.h"

#include "base/GameGlobalProperties.h"
#include "base/GlobalProperties.h"
#include "core/GameController.h"
#include "inventory/InventoryButton.h"
#include "inventory/ItemSlot.h"
#include "platform/engine.h"
#include "presentation/AudioManager.h"
#include "presentation/PuzzleHelp.h"

void E1_Ending::OnFirstFrame() {
    if (PuzzleHelp* help = GameGlobalProperties::PuzzleHelper()) {
        help->Invisible();
    }
    if (platform::VideoPlayer* video = player.get()) {
        // Reaching the loop point is taken as the end, so one pass of the video is enough. Without
        // a player nothing is subscribed and only a press leads on.
        Listen(video->loopPointReached, [this](platform::VideoPlayer&) { VideoEnded(); });
    }
    if (GameController* controller = GlobalProperties::GameController()) {
        controller->StartCutScene();
    }
    if (ItemSlot* usingSlot = GlobalProperties::UsingSlot()) {
        usingSlot->Hide();
    }
    if (InventoryButton* button = GlobalProperties::InventoryButton()) {
        button->Hide();
    }
    GameGlobalProperties::HidePuzzleButton();
    GameGlobalProperties::HideSettingsButton();
}

void E1_Ending::OnFrame() {
    if (platform::Pointer().GetButtonDown()) {
        // This path stops no music itself; Credits_Setting stops all audio on its first frame.
        platform::Scenes().LoadScene("E1_Credits");
    }
}

void E1_Ending::VideoEnded() {
    if (AudioManager* audio = GlobalProperties::AudioManager()) {
        audio->Stop("Music_Background");
        audio->Stop("Music_Full");
    }
    platform::Scenes().LoadScene("E1_Credits");
}
