#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/geometry.h"
#include "platform/render.h"
#include "platform/routine.h"

#include <memory>

// A full-screen panel of one colour over everything, faded step by step in game time. A step
// starts on every frame of a fade and acts after its wait, so the end is raised several times.
class CameraFade : public platform::Component {
public:
    // The panel's colour; its alpha is not used.
    platform::Color color{0, 0, 0, 1};
    float fadeInSpeed = 0.1f;
    float fadeOutSpeed = 0.1f;
    // Change of the panel's alpha per step.
    float threshold = 0.1f;
    // Whether the panel starts transparent (true) or opaque.
    bool fadeIn = false;
    bool fadedIn = false;
    bool fadedOut = false;
    bool doFadeIn = false;
    bool doFadeOut = false;
    std::shared_ptr<platform::Texture2D> fadePanel;
    platform::Event<CameraFade> OnFadedIn;
    platform::Event<CameraFade> OnFadedOut;

    // Requests a fade to transparent.
    void FadeIn();
    // Requests a fade to opaque.
    void FadeOut();

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnGui() override;

protected:
    // Raise OnFadedIn / OnFadedOut.
    virtual void FadedIn() { OnFadedIn.Raise(); }
    virtual void FadedOut() { OnFadedOut.Raise(); }

private:
    platform::Routine FadeInStep();
    platform::Routine FadeOutStep();
    float ChangeAlpha(float by);
};
