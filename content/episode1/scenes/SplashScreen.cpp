/*
 * Builds the splash screen: a main camera that carries the fade and the switch to gameplay, and a
 * canvas with the full-screen picture and the loading icon. The switch gets its icon last, because
 * the icon needs the canvas to exist first.
 */
#include "content/episode1/scenes/Episode1Scenes.h"
#include "content/episode1/scenes/MainCamera.h"
#include "content/episode1/scenes/SceneControllers.h"
#include "content/episode1/scenes/UiLayout.h"
#include "core/SplashScreenHandler.h"
#include "core/SwitchToGameplay.h"
#include "presentation/CameraFade.h"

void BuildSplashScreen(platform::Scene& scene) {
    platform::GameObject& camera = AddMainCamera(scene);
    camera.AddComponent<CameraFade>();
    auto& next = camera.AddComponent<SwitchToGameplay>();

    platform::GameObject& canvas = AddUiCanvas(scene);
    platform::GameObject& picture = Element(scene, "SplashImage", canvas, {0, 0, 1920, 1080});
    auto& splash = picture.AddComponent<SplashScreenHandler>();
    // Element has already added the UIImage, so the handler works on the picture's own image.
    splash.splashImage = picture.GetComponent<platform::UIImage>();
    splash.englishImage = "Splash_EN";
    splash.persianImage = "Splash_FA";

    platform::GameObject& icon = Element(scene, "LoadingIcon", canvas, {1780, 40, 100, 100});
    icon.AddComponent<platform::Animator>().SetController(
        PlayOnTrigger("LoadingIcon", "Idle", "Saving", {"Loading", "", 1}));
    next.loadingIcon = &icon;
}
