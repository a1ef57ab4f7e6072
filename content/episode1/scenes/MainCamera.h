#pragma once

#include "platform/geometry.h"
#include "platform/scene.h"

class CameraFollow;

// Adds a scene's main camera, with the colour-grading stack the brightness setting drives.
platform::GameObject& AddMainCamera(platform::Scene& scene, platform::Vec3 position = {0, 0, -10});

// How a room's camera follows the character: the bounds of its position, the offset from the
// character, the zoom it eases to on a 16:9 screen and the rate of both easings.
struct RoomCameraFrame {
    float xMin = -5;
    float xMax = 5;
    float yMin = 0;
    float yMax = 0;
    platform::Vec2 offset{0, 1.8f};
    float maxSize = 4;
    float followSpeed = 2;
};

// Adds the main camera of a room (or a cut-scene) that follows the character within the frame:
// CameraFollow, CameraCrop (16:9) and cameraZoomController. Every room's builder adds its
// camera this way.
CameraFollow& AddRoomCamera(platform::Scene& scene, platform::Vec3 position,
                            const RoomCameraFrame& frame);
