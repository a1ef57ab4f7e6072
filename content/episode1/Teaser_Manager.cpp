/*
 * Runs the teaser as a chain of fades: the end of the fade-in unlocks the tap, the tap starts the
 * fade-out, and its end loads the menu scene.
 */
#include "content/episode1/Teaser_Manager.h"

#include "base/LanguageObjects.h"
#include "platform/engine.h"
#include "presentation/CameraFade.h"

void Teaser_Manager::OnFirstFrame() {
    if (CameraFade* fade = gameObject().GetComponent<CameraFade>()) {
        Listen(fade->OnFadedOut, [] { platform::Scenes().LoadScene("E1_Menu"); });
        Listen(fade->OnFadedIn, [this] { isFadedIn = true; });
        // Started after both handlers are attached, so the end of the fade cannot be missed.
        fade->FadeIn();
    }
    ActivateForLanguage(teaser_EN, teaser_FA);
}

void Teaser_Manager::OnTap() {
    if (!isFadedIn) {
        return;
    }
    if (CameraFade* fade = gameObject().GetComponent<CameraFade>()) {
        fade->FadeOut();
    }
}
