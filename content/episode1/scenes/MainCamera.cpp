#include "content/episode1/scenes/MainCamera.h"

#include "navigation/CameraCrop.h"
#include "navigation/CameraFollow.h"
#include "navigation/cameraZoomController.h"
#include "platform/postfx.h"
#include "platform/render.h"

#include <memory>

platform::GameObject& AddMainCamera(platform::Scene& scene, platform::Vec3 position) {
    platform::GameObject& camera = scene.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().localPosition = position;
    camera.AddComponent<platform::Camera>();
    auto profile = std::make_shared<platform::PostProcessProfile>();
    profile->colorGrading = platform::ColorGrading{};
    camera.AddComponent<platform::PostProcessStack>().profile = std::move(profile);
    return camera;
}

void FollowCharacter(platform::GameObject& camera, const CameraBounds& bounds) {
    auto& follow = camera.AddComponent<CameraFollow>();
    follow.maxSize = bounds.maxSize;
    follow.followSpeed = 2;
    follow.xMin = bounds.xMin;
    follow.xMax = bounds.xMax;
    follow.yMin = bounds.yMin;
    follow.yMax = bounds.yMax;
    follow.offset = bounds.offset;
    camera.AddComponent<CameraCrop>();
    camera.AddComponent<cameraZoomController>();
}

platform::GameObject* FindMainCamera(const platform::Scene& scene) {
    for (const auto& object : scene.objects()) {
        if (object->CompareTag("MainCamera")) {
            return object.get();
        }
    }
    return nullptr;
}
