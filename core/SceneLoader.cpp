/*
 * Brings in the persistent scene at creation when no GameController object is found, then on the
 * first frame fits the help button, the canvas camera and the music to the current room. The
 * first-frame steps look up the controller, canvas and audio manager afresh and pass over one that
 * is null.
 */
#include "core/SceneLoader.h"

#include "base/GameGlobalProperties.h"
#include "base/GlobalProperties.h"
#include "core/GameController.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "presentation/AudioManager.h"

namespace {
constexpr int kFirstRoom = 1;
constexpr int kLastRoom = 9;
constexpr int kAcidRoom = 5;

// A track with no record or no source counts as not playing.
bool IsPlaying(AudioManager& audio, std::string_view music) {
    const Sound* record = audio.FindMusic(music);
    const platform::AudioSource* source = record != nullptr ? record->source.get() : nullptr;
    return source != nullptr && source->isPlaying();
}

// Without an active scene this is false; any scene but the menu and the credits counts as a room.
bool InRoomScene() {
    const platform::Scene* scene = platform::Scenes().activeScene();
    return scene != nullptr && scene->name() != "E1_Menu" && scene->name() != "E1_Credits";
}
} // namespace

void SceneLoader::OnCreated() {
    if (platform::Scenes().Find("GameController") == nullptr) {
        platform::Scenes().LoadScene("PersistentScene");
    }
}

void SceneLoader::OnFirstFrame() {
    ShowHelpButtonInRooms();
    AttachCanvasToMainCamera();
    PlayRoomMusic();
}

void SceneLoader::ShowHelpButtonInRooms() {
    const int room = GlobalProperties::CurrentRoomNumber();
    // Room 0 or 10, for example, falls outside 1 to 9 and hides the button.
    if (room >= kFirstRoom && room <= kLastRoom) {
        GameGlobalProperties::ShowPuzzleButton();
    } else {
        GameGlobalProperties::HidePuzzleButton();
    }
}

void SceneLoader::AttachCanvasToMainCamera() {
    const GameController* controller = GlobalProperties::GameController();
    platform::Transform* canvas =
        controller != nullptr ? controller->transform().Find("Canvas") : nullptr;
    if (auto* ui =
            canvas != nullptr ? canvas->gameObject().GetComponent<platform::UICanvas>() : nullptr) {
        // The canvas hangs under the controller, so each scene's loader points it at the main
        // camera of the moment.
        ui->worldCamera = platform::Camera::main();
    }
}

// The game-over, ending and intro scenes count as the last room; they stop the music themselves.
void SceneLoader::PlayRoomMusic() {
    AudioManager* audio = GlobalProperties::AudioManager();
    const int room = GlobalProperties::CurrentRoomNumber();
    if (audio == nullptr || room <= 0 || !InRoomScene()) {
        return;
    }
    if (room == kAcidRoom) {
        // Without this check a track already playing would be started again.
        if (!IsPlaying(*audio, "Music_Full")) {
            audio->Stop("Music_Background");
            audio->Play("Music_Full", false);
        }
    } else if (!IsPlaying(*audio, "Music_Background") && !IsPlaying(*audio, "Music_Full")) {
        // Music_Full still playing from room 5 carries on into room 6, with no second track laid
        // over it.
        audio->Play("Music_Background", false);
    }
}
