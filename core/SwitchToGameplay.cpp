/*
 * Runs the splash as a chain of fades: the listeners only set flags, and the frame update acts on
 * them, starting one timed wait after the fade-in and loading the menu after the fade-out. Without
 * a CameraFade on this object no flag is set, so the scene stays.
 */
#include "core/SwitchToGameplay.h"

#include "platform/animation.h"
#include "platform/engine.h"
#include "presentation/CameraFade.h"

void SwitchToGameplay::OnFirstFrame() {
    CameraFade* screenFade = gameObject().GetComponent<CameraFade>();
    if (screenFade == nullptr) {
        return;
    }
    fade = screenFade;
    // Both listeners are attached before FadeIn, so no report of it can be missed.
    Listen(screenFade->OnFadedIn, [this] { isFadedIn = true; });
    Listen(screenFade->OnFadedOut, [this] { isFadedOut = true; });
    screenFade->FadeIn();
}

void SwitchToGameplay::OnFrame() {
    ReplayLoadingAnimation();
    if (isFadedOut) {
        platform::Scenes().LoadScene("E1_Menu");
    } else if (isFadedIn && !fadeOutScheduled) {
        // The fade reports its end more than once; one wait is enough.
        fadeOutScheduled = true;
        StartRoutine(WaitThenFadeOut());
    }
}

void SwitchToGameplay::ReplayLoadingAnimation() const {
    const platform::GameObject* icon = loadingIcon.get();
    auto* animator = icon != nullptr ? icon->GetComponent<platform::Animator>() : nullptr;
    if (animator != nullptr && animator->currentStateName() == "Idle" &&
        !animator->IsInTransition()) {
        // Idle with no transition means the last play is over; clearing the trigger first leaves
        // just one request pending.
        animator->ResetTrigger("Saving");
        animator->SetTrigger("Saving");
    }
}

platform::Routine SwitchToGameplay::WaitThenFadeOut() {
    co_await platform::WaitSeconds{waitTime};
    // The fade is held weakly and may be gone after the wait.
    if (CameraFade* screenFade = fade.get()) {
        screenFade->FadeOut();
    }
}
