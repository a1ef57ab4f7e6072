#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/routine.h"
#include "platform/ui.h"

#include <vector>

// Fades a set of UI images in or out together, step by step in game time; their alphas are not
// limited, so steps still waiting after the end move them past 0 or 1.
class ImageFade : public platform::Component {
public:
    std::vector<platform::Weak<platform::UIImage>> images;
    float fadeInSpeed = 0.1f;
    float fadeOutSpeed = 0.1f;
    // Change of each image's alpha per step.
    float threshold = 0.1f;
    bool fadedIn = false;
    bool fadedOut = false;
    bool doFadeIn = false;
    bool doFadeOut = false;
    platform::Event<ImageFade> OnFadedIn;
    platform::Event<ImageFade> OnFadedOut;

    // Requests a fade of the images to opaque.
    void FadeIn();
    // Requests a fade of the images to transparent.
    void FadeOut();

    void OnFrame() override;

protected:
    // Raise OnFadedIn / OnFadedOut.
    virtual void FadedIn() { OnFadedIn.Raise(); }
    virtual void FadedOut() { OnFadedOut.Raise(); }

private:
    platform::Routine FadeInStep();
    platform::Routine FadeOutStep();
};
