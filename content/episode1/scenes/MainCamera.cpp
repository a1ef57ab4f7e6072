#include "content/episode1/scenes/MainCamera.h"

#include "navigation/CameraCrop.h"
#include "navigation/CameraFollow.h"
#include "navigation/cameraZoomController.h"
#include "platform/postfx.h"
#include "platform/render.h"

#include <memory>

platform::GameObject& AddMainCamera(platform::Scene& scene, platform::Vec3 position) {
    platform::GameObject& camera = scene.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().localPosition = position;
    camera.AddComponent<platform::Camera>();
    auto profile = std::make_shared<platform::PostProcessProfile>();
    profile->colorGrading = platform::ColorGrading{};
    camera.AddComponent<platform::PostProcessStack>().profile = std::move(profile);
    return camera;
}

CameraFollow& AddRoomCamera(platform::Scene& scene, const RoomCameraFrame& frame) {
    platform::GameObject& camera = AddMainCamera(scene, frame.position);
    auto& follow = camera.AddComponent<CameraFollow>();
    follow.xMin = frame.xMin;
    follow.xMax = frame.xMax;
    follow.yMin = frame.yMin;
    follow.yMax = frame.yMax;
    follow.offset = frame.offset;
    follow.maxSize = frame.maxSize;
    follow.followSpeed = frame.followSpeed;
    camera.AddComponent<CameraCrop>();
    camera.AddComponent<cameraZoomController>();
    return follow;
}
