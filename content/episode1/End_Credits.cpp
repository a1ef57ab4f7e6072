/*
 * Maps the animation event name "EndCredits" to the method that hides the in-game credits through
 * CreditsInGame.
 */
#include "content/episode1/End_Credits.h"

#include "presentation/CreditsInGame.h"

void End_Credits::EndCredits() {
    CreditsInGame::HideCredits();
}

bool End_Credits::ReceiveAnimationEvent(std::string_view functionName) {
    return platform::CallAnimationEvent(*this, functionName,
                                        {{"EndCredits", &End_Credits::EndCredits}});
}
