#include "content/episode1/scenes/Episode1Scenes.h"
#include "platform/render.h"

void BuildSplashScreen(platform::Scene& scene) {
    platform::GameObject& camera = scene.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().localPosition = {0, 0, -10};
    camera.AddComponent<platform::Camera>();
}
