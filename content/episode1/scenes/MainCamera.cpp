/*
 * Makes a tagged camera object at the given position and gives it a post-processing stack with
 * colour grading.
 */
#include "content/episode1/scenes/MainCamera.h"

#include "platform/postfx.h"
#include "platform/render.h"

#include <memory>

platform::GameObject& AddMainCamera(platform::Scene& scene, platform::Vec3 position) {
    platform::GameObject& camera = scene.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().localPosition = position;
    camera.AddComponent<platform::Camera>();
    // Each call makes a new profile, so changing one camera's grading leaves the others alone.
    auto profile = std::make_shared<platform::PostProcessProfile>();
    profile->colorGrading = platform::ColorGrading{};
    camera.AddComponent<platform::PostProcessStack>().profile = std::move(profile);
    return camera;
}
