/*
 * Turns event names sent by the ghost's clips into method calls. The step that moves the intro on
 * is OnELLeftHerBody, which finds the second ghost through the director and sets its "Go" trigger.
 */
#include "content/episode1/E1_Intro_EL.h"

#include "content/episode1/E1_Intro_Director.h"
#include "content/episode1/IntroSteps.h"
#include "presentation/AudioManager.h"

void E1_Intro_EL::OnELLeftHerBody() {
    if (const E1_Intro_Director* director = E1_Intro_Director::Find()) {
        SetTriggerOn(director->murderer, "Go");
    }
}

void E1_Intro_EL::Summon() {
    AudioManager::PlayIfLoaded("FX_Summon", false);
}

bool E1_Intro_EL::ReceiveAnimationEvent(std::string_view functionName) {
    // The strings are the names the clips send, so a renamed method must keep its string.
    // OnELSawHerBody does nothing but is listed, so that its event has a handler too.
    return platform::CallAnimationEvent(*this, functionName,
                                        {{"OnELLeftHerBody", &E1_Intro_EL::OnELLeftHerBody},
                                         {"OnELSawHerBody", &E1_Intro_EL::OnELSawHerBody},
                                         {"Summon", &E1_Intro_EL::Summon}});
}
