#include "content/episode1/scenes/Episode1Scenes.h"
#include "content/episode1/scenes/MainCamera.h"

void BuildSplashScreen(platform::Scene& scene) {
    AddMainCamera(scene);
}
