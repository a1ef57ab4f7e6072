#pragma once

#include "platform/geometry.h"
#include "platform/scene.h"

// Adds a scene's main camera, with the colour-grading stack the brightness setting drives.
platform::GameObject& AddMainCamera(platform::Scene& scene, platform::Vec3 position = {0, 0, -10});

// The box the camera's centre keeps to while it follows the character, and its zoom.
struct CameraBounds {
    float xMin = 0;
    float xMax = 0;
    float yMin = 0;
    float yMax = 0;
    // The orthographic size it zooms to on a 16:9 screen.
    float maxSize = 4;
    // Added to the character's position.
    platform::Vec2 offset;
};

// Makes the camera follow the character within the bounds, with its crop and zoom controller.
void FollowCharacter(platform::GameObject& camera, const CameraBounds& bounds);

// The scene's main camera (tagged "MainCamera"), or null.
platform::GameObject* FindMainCamera(const platform::Scene& scene);
