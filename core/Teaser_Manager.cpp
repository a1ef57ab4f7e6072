/*
 * Shows the teaser for the controller's language and leaves for the menu on a tap. The tap only
 * starts the fade-out, whose end loads the scene, and taps before the fade-in has ended are
 * ignored.
 */
#include "core/Teaser_Manager.h"

#include "core/GameController.h"
#include "core/base/GlobalProperties.h"
#include "platform/engine.h"
#include "presentation/CameraFade.h"

namespace {
void SetActive(const platform::Weak<platform::GameObject>& object, bool active) {
    if (platform::GameObject* target = object.get()) {
        target->SetActive(active);
    }
}
} // namespace

void Teaser_Manager::OnFirstFrame() {
    if (CameraFade* fade = gameObject().GetComponent<CameraFade>()) {
        Listen(fade->OnFadedOut, [] { platform::Scenes().LoadScene("E1_Menu"); });
        Listen(fade->OnFadedIn, [this] { isFadedIn = true; });
        fade->FadeIn();
    }
    const GameController* controller = GlobalProperties::GameController();
    // With no controller or another language, both teaser objects keep the active state they had;
    // the fade has already been started.
    if (controller == nullptr || (controller->Language != "EN" && controller->Language != "FA")) {
        return;
    }
    const bool english = controller->Language == "EN";
    SetActive(teaser_EN, english);
    SetActive(teaser_FA, !english);
}

void Teaser_Manager::OnTap() {
    if (!isFadedIn) {
        return;
    }
    if (CameraFade* fade = gameObject().GetComponent<CameraFade>()) {
        fade->FadeOut();
    }
}
