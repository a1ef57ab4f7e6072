#pragma once

#include "platform/component.h"

// Sits in the menu, the credits and every room: brings the persistent scene in when the game
// was started from this scene, and fits the shared UI and the music to the scene.
class SceneLoader : public platform::Component {
public:
    void OnCreated() override;
    void OnFirstFrame() override;

private:
    static void ShowHelpButtonInRooms();
    static void AttachCanvasToMainCamera();
    static void PlayRoomMusic();
};
