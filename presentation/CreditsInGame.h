#pragma once

#include "platform/animation.h"
#include "platform/component.h"

// The credits shown from the paused in-game menu. The roll's animator runs in unscaled time, so
// the credits play and end while the game stands still; a tap closes them.
class CreditsInGame : public platform::Component, public platform::AnimationEventReceiver {
public:
    // The roll, with an animator and a Credits_Animation.
    platform::Weak<platform::GameObject> creditsObject;
    platform::Weak<platform::GameObject> creditsBackground;
    platform::Weak<platform::GameObject> creditsContainer;

    // Shows the credits and plays the roll and the language's logo from their start.
    void RestartCredits();
    // Hides the credits of the first CreditsInGame found and gives the picture its brightness
    // back.
    void EndCredits();
    // Hides the credits of the first CreditsInGame found and switches the main camera's
    // post-processing on; the brightness setting is left as it is.
    static void HideCredits();

    bool ReceiveAnimationEvent(std::string_view functionName) override;
    void OnFrame() override;

private:
    bool Shown() const;
};
