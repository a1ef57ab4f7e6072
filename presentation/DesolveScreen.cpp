/*
 * Runs a dissolve in two stages: Begin sets the starting alpha and arms start, then OnFrame moves
 * the alpha until it passes its limit.
 */
#include "presentation/DesolveScreen.h"

namespace {
// A fade-out darkens ten times slower than a fade-in clears.
constexpr float kFadeOutShare = 0.1f;
} // namespace

void DesolveScreen::OnFirstFrame() {
    desolveImage = gameObject().GetComponent<platform::UIImage>();
    color.a = 0;
}

void DesolveScreen::FadeIn() {
    Begin(1, true);
}

void DesolveScreen::FadeOut() {
    Begin(0, false);
}

void DesolveScreen::Begin(float alpha, bool fadeIn) {
    transform().localScale = platform::Vec3::One();
    color.a = alpha;
    ShowColor();
    start = true;
    isFadeIn = fadeIn;
}

void DesolveScreen::ShowColor() {
    if (platform::UIImage* image = desolveImage.get()) {
        image->color = color;
    }
}

void DesolveScreen::OnFrame() {
    if (!start) {
        return;
    }
    if (isFadeIn) {
        // At a speed of 0.5 the alpha goes 1, 0.5, 0 and the fade ends on the second frame; a
        // fade-out then takes about 20.
        color.a -= speed;
        ShowColor();
        if (color.a <= 0) {
            // Cleared before the event, so a handler can begin the next fade without it being
            // cancelled here.
            start = false;
            transform().localScale = platform::Vec3::Zero();
            OnFadeInEnded();
        }
        return;
    }
    color.a += speed * kFadeOutShare;
    ShowColor();
    if (color.a >= 1) {
        // The scale stays at one, so the opaque image keeps covering the screen until a fade-in
        // ends.
        start = false;
        OnFadeOutEnded();
    }
}
