/*
 * Turns a fade request into alpha steps: on each frame with a request pending, one routine starts
 * that waits in game time and then moves the images once by the threshold. The two requests
 * exclude each other, and the end of a fade clears both, so no new steps start.
 */
#include "presentation/ImageFade.h"

void ImageFade::FadeIn() {
    doFadeIn = true;
    doFadeOut = false;
}

void ImageFade::FadeOut() {
    doFadeIn = false;
    doFadeOut = true;
}

void ImageFade::OnFrame() {
    if (!fadedIn && doFadeIn) {
        StartRoutine(FadeInStep());
    } else if (!fadedOut && doFadeOut) {
        StartRoutine(FadeOutStep());
    }
}

platform::Routine ImageFade::FadeInStep() {
    co_await platform::WaitSeconds{fadeInSpeed};
    for (const auto& entry : images) {
        platform::UIImage* image = entry.get();
        // Images that no longer exist are skipped, and the others keep fading.
        if (image == nullptr) {
            continue;
        }
        image->color.a += threshold;
        if (image->color.a >= 1) {
            fadedIn = true;
            fadedOut = false;
            doFadeIn = doFadeOut = false;
            FadedIn();
        }
    }
}

platform::Routine ImageFade::FadeOutStep() {
    co_await platform::WaitSeconds{fadeOutSpeed};
    for (const auto& entry : images) {
        platform::UIImage* image = entry.get();
        if (image == nullptr) {
            continue;
        }
        image->color.a -= threshold;
        if (image->color.a <= 0) {
            fadedIn = false;
            fadedOut = true;
            doFadeIn = doFadeOut = false;
            FadedOut();
        }
    }
}
