#pragma once

#include "platform/geometry.h"
#include "platform/scene.h"

class CameraFollow;

// Adds a scene's main camera, with the colour-grading stack the brightness setting drives.
platform::GameObject& AddMainCamera(platform::Scene& scene, platform::Vec3 position = {0, 0, -10});

// Where a room's camera stands and how it follows the character: the bounds of its position,
// the offset from the character, the zoom it eases to on a 16:9 screen and the rate of both
// easings. The defaults keep a whole room in view, drifting a little with the character.
struct RoomCameraFrame {
    platform::Vec3 position{0, 0, -10};
    float xMin = -0.5f;
    float xMax = 0.5f;
    float yMin = 0;
    float yMax = 0;
    platform::Vec2 offset;
    float maxSize = 5;
    float followSpeed = 2;
};

// Adds the main camera of a room (or a cut-scene) that follows the character within the frame:
// CameraFollow, CameraCrop (16:9) and cameraZoomController.
CameraFollow& AddRoomCamera(platform::Scene& scene, const RoomCameraFrame& frame);
