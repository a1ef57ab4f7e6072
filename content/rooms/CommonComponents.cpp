#include "content/rooms/CommonComponents.h"

#include "core/SceneLoader.h"
#include "core/SplashScreenHandler.h"
#include "core/SwitchToGameplay.h"
#include "platform/animation.h"
#include "platform/postfx.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/video.h"
#include "presentation/CameraFade.h"

namespace {

void RegisterEngineTypes(ComponentRegistry& registry) {
    registry.Register<platform::Camera>("Camera")
        .Field("orthographicSize", &platform::Camera::orthographicSize)
        .Field("viewport", &platform::Camera::viewport)
        .Field("backgroundColor", &platform::Camera::backgroundColor);
    registry.Register<platform::PostProcessStack>("PostProcessStack")
        .Field("profile", &platform::PostProcessStack::profile);
    registry.Register<platform::Animator>("Animator")
        .Field("speed", &platform::Animator::speed)
        .Field("updateMode", &platform::Animator::updateMode)
        .Accessor<std::shared_ptr<const platform::AnimatorController>>(
            "controller",
            [](platform::Animator& animator,
               std::shared_ptr<const platform::AnimatorController> controller) {
                animator.SetController(std::move(controller));
            },
            [](const platform::Animator& animator) { return animator.controller(); });
    registry.Register<platform::VideoPlayer>("VideoPlayer")
        .Field("clip", &platform::VideoPlayer::clip)
        .Field("playOnAwake", &platform::VideoPlayer::playOnAwake)
        .Field("isLooping", &platform::VideoPlayer::isLooping);
}

void RegisterUiTypes(ComponentRegistry& registry) {
    registry.Register<platform::UICanvas>("UICanvas")
        .Field("worldCamera", &platform::UICanvas::worldCamera)
        .Field("sortingOrder", &platform::UICanvas::sortingOrder)
        .Field("referenceResolution", &platform::UICanvas::referenceResolution);
    registry.Register<platform::UIHitTester>("UIHitTester");
    registry.Register<platform::UIImage>("UIImage")
        .Field("rect", &platform::UIImage::rect)
        .Field("raycastTarget", &platform::UIImage::raycastTarget)
        .Field("sprite", &platform::UIImage::sprite)
        .Field("color", &platform::UIImage::color);
    registry.Register<platform::UIText>("UIText")
        .Field("rect", &platform::UIText::rect)
        .Field("raycastTarget", &platform::UIText::raycastTarget)
        .Field("text", &platform::UIText::text)
        .Field("color", &platform::UIText::color);
    registry.Register<platform::UIButton>("UIButton")
        .Field("interactable", &platform::UIButton::interactable)
        .Event("onClick", &platform::UIButton::onClick);
}

void RegisterSceneFlowTypes(ComponentRegistry& registry) {
    registry.Register<CameraFade>("CameraFade")
        .Field("fadeInSpeed", &CameraFade::fadeInSpeed)
        .Field("fadeOutSpeed", &CameraFade::fadeOutSpeed)
        .Field("threshold", &CameraFade::threshold)
        .Field("fadeIn", &CameraFade::fadeIn);
    registry.Register<SwitchToGameplay>("SwitchToGameplay")
        .Field("waitTime", &SwitchToGameplay::waitTime)
        .Field("loadingIcon", &SwitchToGameplay::loadingIcon);
    registry.Register<SplashScreenHandler>("SplashScreenHandler")
        .Field("splashImage", &SplashScreenHandler::splashImage)
        .Field("englishImage", &SplashScreenHandler::englishImage)
        .Field("persianImage", &SplashScreenHandler::persianImage);
    registry.Register<SceneLoader>("SceneLoader");
}

} // namespace

void RegisterCommonComponents(ComponentRegistry& registry) {
    RegisterEngineTypes(registry);
    RegisterUiTypes(registry);
    RegisterSceneFlowTypes(registry);
}
