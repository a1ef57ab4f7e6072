#pragma once

#include "platform/component.h"
#include "platform/routine.h"

class CameraFade;

// The splash screen's way out: fades in, waits, fades out and loads the main menu, while the
// loading icon keeps playing.
class SwitchToGameplay : public platform::Component {
public:
    // Seconds between the end of the fade-in and the start of the fade-out.
    float waitTime = 5;
    // The object whose animator plays the loading animation.
    platform::Weak<platform::GameObject> loadingIcon;

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void ReplayLoadingAnimation() const;
    platform::Routine WaitThenFadeOut();

    platform::Weak<CameraFade> fade;
    bool isFadedIn = false;
    bool isFadedOut = false;
    bool fadeOutScheduled = false;
};
