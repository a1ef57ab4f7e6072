/*
 * Takes the character through a door in answer to a tap. The tap only arms the interaction; the
 * trigger callback then notes the detector's arrival, which lets OnUpdate start the timed room
 * change and BeforeInteraction stop the character and lock input. The room change runs as a
 * routine beside the step machine of Interaction::OnFrame.
 */
#include "interaction/DoorInteraction.h"

#include "base/GameControllerBase.h"
#include "base/InputLock.h"
#include "navigation/NavAgent.h"
#include "platform/physics2d.h"
#include "presentation/AudioManager.h"

void DoorInteraction::OnFirstFrame() {
    agent = GlobalProperties::Agent();
    ListenToClicks(
        [this](const ClickDetector::ClickList& clicks) { ClickDetector_GameObjectClicked(clicks); },
        [this] { ClickDetector_BeforeScreenClicked(); });
    // A detector that is already set wins over the agent's own.
    if (!detector && agent) {
        detector = agent->navPathDetector;
    }
}

void DoorInteraction::ClickDetector_BeforeScreenClicked() {
    // The lock is left alone while an action animation plays.
    if (!AgentStateTagged("Action")) {
        SetInputLocked(false);
    }
    Reset();
}

void DoorInteraction::ClickDetector_GameObjectClicked(const ClickDetector::ClickList& clickData) {
    Reset();
    // Forgets any earlier overlap, so the door waits for OnTriggerStay to report the detector
    // again after this tap.
    playerInBound = false;
    if (!IsEnabled) {
        return;
    }
    if (IsClicked(clickData)) {
        interactionStarted = true;
    }
}

bool DoorInteraction::IsDetector(const platform::Collider2D& other) const {
    return detector && &other.gameObject() == detector.get();
}

void DoorInteraction::OnTriggerStay(platform::Collider2D& other) {
    if (IsDetector(other)) {
        playerInBound = true;
    }
}

// Only a solid contact that ends clears the overlap; a trigger leaves it to the next tap.
void DoorInteraction::OnCollisionExit(platform::Collider2D& other) {
    if (IsDetector(other)) {
        playerInBound = false;
    }
}

void DoorInteraction::OnUpdate() {
    // OnUpdate runs every frame, so sequenceWaiting_ prevents a second sequence during the delay.
    // When the delay ends, blockInteractionAnimation takes over with no co_await between the two,
    // leaving no frame for another start.
    if (!blockInteractionAnimation && playerInBound && !sequenceWaiting_) {
        StartRoutine(DoorSequence());
    }
}

void DoorInteraction::BeforeInteraction() {
    NavAgent* character = agent.get();
    // Returning with BeforeInteractionComplete still false makes Interaction::OnFrame call this
    // again next frame, which is how the door waits for the character to arrive.
    if (!playerInBound || character == nullptr) {
        return;
    }
    character->Stop();
    SetInputLocked(true);
    BeforeInteractionComplete = true;
    PlayOpenAnimation();
}

void DoorInteraction::PlayOpenAnimation() {
    // Relies on BeforeInteraction having checked that the agent exists.
    NavAgent& character = *agent.get();
    switch (openAnimation) {
    case AnimationType::StandUp:
        character.PlayAnimation_OpenDoor();
        break;
    case AnimationType::Sit:
        character.PlayAnimation_PickUp_Sit();
        break;
    case AnimationType::Walk:
    case AnimationType::None:
        // These types play nothing whose end could be awaited, so WaitForAnimationEnd may finish
        // at once.
        animationFinished = true;
        break;
    }
}

void DoorInteraction::Interact() {
    StartRoutine(WaitForAnimationEnd());
}

platform::Routine DoorInteraction::WaitForAnimationEnd() {
    co_await platform::WaitUntil([this] { return animationFinished; }, kAnimationPollSeconds);
    InteractionComplete = true;
}

void DoorInteraction::OnSatisfied() {
    IsSatisfied = true;
    if (NavAgent* character = GlobalProperties::Agent()) {
        character->Stop();
    }
}

platform::Routine DoorInteraction::DoorSequence() {
    sequenceWaiting_ = true;
    co_await platform::WaitSeconds{delayForAnimation};
    sequenceWaiting_ = false;
    SetInputLocked(false);
    AudioManager::PlayIfLoaded(soundName, false);
    if (GameControllerBase* controller = GlobalProperties::Controller()) {
        controller->UseDoor(toRoom, toPosition, OriginNode, DestinationNode, agentDirection,
                            pathName);
    }
    Report("door", gameObject().name + " to room " + std::to_string(toRoom));
    OnDone();
    blockInteractionAnimation = true;
}
