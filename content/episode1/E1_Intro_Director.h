#pragma once

#include "platform/component.h"

namespace platform {
class Camera;
}

// Directs the intro: once the camera has zoomed in the ghost leaves her body; a fade-out of the
// intro camera ends the intro in room 1.
class E1_Intro_Director : public platform::Component {
public:
    // The intro camera, with a CameraFollow and a CameraFade.
    platform::Camera* Camera1 = nullptr;
    // The player character's ghost; its child "Graphics" has an animator of its own.
    platform::GameObject* EL = nullptr;
    // The second ghost, with E1_Intro_Murderer.
    platform::GameObject* murderer = nullptr;

    // The first director of the loaded scenes, or null.
    static E1_Intro_Director* Find();

    void OnFirstFrame() override;

private:
    // Resets and closes the in-game menu, with the inventory interface hidden.
    static void HideInGameMenu();
    void CameraFollow_OnCameraHasMaxZoomSize() const;
};
