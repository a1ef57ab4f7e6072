/*
 * Fades a one-pixel texture, stretched over the screen, by changing its alpha. FadeIn and FadeOut
 * only set request flags; while one stands, OnFrame starts a routine per frame, and each routine
 * waits, then moves the alpha once.
 */
#include "presentation/CameraFade.h"

#include "platform/engine.h"

void CameraFade::FadeIn() {
    doFadeIn = true;
    doFadeOut = false;
}

void CameraFade::FadeOut() {
    doFadeIn = false;
    doFadeOut = true;
}

void CameraFade::OnFirstFrame() {
    fadePanel = std::make_shared<platform::Texture2D>(1, 1);
    fadePanel->SetPixel(0, 0, {color.r, color.g, color.b, fadeIn ? 0.0f : 1.0f});
}

void CameraFade::OnGui() {
    const platform::Input& screen = platform::Pointer();
    platform::Gui().DrawTexture(
        {0, 0, static_cast<float>(screen.screenWidth()), static_cast<float>(screen.screenHeight())},
        fadePanel);
}

void CameraFade::OnFrame() {
    // A fade that has already ended starts no steps: fadedIn holds until a fade-out completes, and
    // the reverse.
    if (!fadedIn && doFadeIn) {
        StartRoutine(FadeInStep());
    } else if (!fadedOut && doFadeOut) {
        StartRoutine(FadeOutStep());
    }
}

float CameraFade::ChangeAlpha(float by) {
    platform::Color pixel = fadePanel->GetPixel(0, 0);
    pixel.a += by;
    fadePanel->SetPixel(0, 0, pixel);
    return pixel.a;
}

platform::Routine CameraFade::FadeInStep() {
    // The waits overlap, so 0.1 holds back the first step by 0.1 seconds, while later steps follow
    // at the frame rate.
    co_await platform::WaitSeconds{fadeInSpeed};
    if (ChangeAlpha(-threshold) <= 0) {
        fadedIn = true;
        fadedOut = false;
        doFadeIn = doFadeOut = false;
        FadedIn();
    }
}

platform::Routine CameraFade::FadeOutStep() {
    co_await platform::WaitSeconds{fadeOutSpeed};
    if (ChangeAlpha(threshold) >= 1) {
        fadedIn = false;
        fadedOut = true;
        doFadeIn = doFadeOut = false;
        FadedOut();
    }
}
