/*
 * Runs Interact once the tapped object's trigger area is reached and the character has stopped. A
 * tap sets isStarted, the trigger callbacks keep isCollided, and OnFrame combines them with the
 * agent's state. Acting takes two frames: one arms canDoInteract, a later one acts and disarms.
 */
#include "interaction/SimpleInteraction.h"

#include "base/GlobalProperties.h"
#include "interaction/Interaction.h"
#include "navigation/NavAgent.h"
#include "platform/physics2d.h"

void SimpleInteraction::Reset() {
    isCollided = false;
    canDoInteract = false;
    isStarted = false;
}

void SimpleInteraction::OnFirstFrame() {
    if (ClickDetector* detector = GlobalProperties::ClickDetector()) {
        Listen(detector->GameObjectClicked,
               [this](const ClickDetector::ClickList& clicks, platform::Vec2) {
                   ClickDetector_GameObjectClicked(clicks);
               });
    }
    OnStart();
}

void SimpleInteraction::ClickDetector_GameObjectClicked(const ClickDetector::ClickList& clickData) {
    // Clearing the overlap is harmless for a character already standing here, as OnTriggerStay
    // sets it again.
    isCollided = false;
    canDoInteract = false;
    isStarted = Interaction::IsAmongClicked(gameObject(), clickData);
}

void SimpleInteraction::OnTriggerStay(platform::Collider2D& other) {
    if (other.gameObject().CompareTag("NavAgent")) {
        isCollided = true;
    }
}

void SimpleInteraction::OnTriggerExit(platform::Collider2D& other) {
    if (other.gameObject().CompareTag("NavAgent")) {
        isCollided = false;
    }
}

void SimpleInteraction::OnFrame() {
    if (IsSatisfied || !isStarted) {
        return;
    }
    const NavAgent* agent = GlobalProperties::Agent();
    // While the character still moves, the arming is kept, and Interact waits for the first frame
    // that finds it stopped.
    if (canDoInteract && agent != nullptr && agent->state == NavAgent::AgentState::Stopped) {
        Interact();
        canDoInteract = false;
    } else if (isCollided) {
        canDoInteract = true;
    }
}
