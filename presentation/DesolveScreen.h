#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/geometry.h"
#include "platform/ui.h"

// The full-screen dissolve of the object "DesolveScreen": it changes its image's alpha by a
// step per frame (not per second), so it runs on while the game is paused.
class DesolveScreen : public platform::Component {
public:
    bool IsLocked = true;
    // The image's colour; the current alpha is kept here.
    platform::Color color;
    // Alpha change per frame of a fade-in; a fade-out moves a tenth of it.
    float speed = 0.5f;
    bool start = false;
    bool isFadeIn = false;
    platform::Weak<platform::UIImage> desolveImage;
    platform::Event<DesolveScreen> FadeInEnded;
    platform::Event<DesolveScreen> FadeOutEnded;

    // Shows the image opaque and dissolves it to transparent, then hides it.
    void FadeIn();
    // Shows the image transparent and darkens it until it covers the screen.
    void FadeOut();

    void OnFirstFrame() override;
    void OnFrame() override;

protected:
    // Raise FadeInEnded / FadeOutEnded.
    virtual void OnFadeInEnded() { FadeInEnded.Raise(); }
    virtual void OnFadeOutEnded() { FadeOutEnded.Raise(); }

private:
    void Begin(float alpha, bool fadeIn);
    void ShowColor();
};
