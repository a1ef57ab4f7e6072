#pragma once

#include "core/GameController.h"
#include "platform/animation.h"
#include "platform/component.h"

#include <vector>

// On the intro's second ghost: it talks the player character's ghost into lending it her body,
// enters it, and room 1 begins.
class E1_Intro_Murderer : public platform::Component, public platform::AnimationEventReceiver {
public:
    // The long conversation is running.
    bool dialogStarted = false;

    // The conversation, its Persian lines shaped.
    static std::vector<Dialog> Conversation();

    // Reached the ghost: the conversation starts.
    void OnReachEL();
    // The ghost cries "Wait..." as the body is taken.
    void ElSaysWait();
    void Summon();
    // Inside the body: room 1.
    void EnteredElsBody();

    bool ReceiveAnimationEvent(std::string_view functionName) override;
    void OnFirstFrame() override;

private:
    void GameController_OnAllSubtitlesEnded();
    static platform::GameObject* Ghost();
};
