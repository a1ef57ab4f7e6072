/*
 * Turns a tap on an item into a walk-up, an animation and an inventory entry. A tap sets
 * interactionStarted, BeforeInteraction waits for the character to be close enough and starts the
 * animation, and Interact waits for its end. The pick-up itself happens apart from these steps, in
 * OnUpdate, which watches the agent's animation state. Input stays locked from the start of the
 * animation until the pick-up.
 */
#include "interaction/Pickup.h"

#include "base/GlobalProperties.h"
#include "base/InputLock.h"
#include "inventory/InventoryManager.h"
#include "inventory/Item.h"
#include "inventory/ItemInfoPopUp.h"
#include "navigation/NavAgent.h"
#include "presentation/AudioManager.h"

namespace {
constexpr const char* kPickupTag = "Pickup";
}

void Pickup::OnFirstFrame() {
    agent = GlobalProperties::Agent();
    ListenToClicks(
        [this](const ClickDetector::ClickList& clicks) { ClickDetector_GameObjectClicked(clicks); },
        [this] { ClickDetector_BeforeScreenClicked(); });
}

void Pickup::ClickDetector_BeforeScreenClicked() {
    // A tap during the pick-up animation must not release the lock that StartAnimation took.
    if (!AgentStateTagged(kPickupTag)) {
        SetInputLocked(false);
    }
    Reset();
}

void Pickup::ClickDetector_GameObjectClicked(const ClickDetector::ClickList& clickData) {
    // Comes before the checks, so a tap elsewhere also cancels a pick-up that was under way.
    Reset();
    if (!GlobalProperties::AllowPickup()) {
        return;
    }
    if (IsClicked(clickData)) {
        interactionStarted = true;
    }
}

void Pickup::OnUpdate() {
    animationFinished = !AgentStateTagged(kPickupTag) && !AgentInTransition();
    if (AtPickUpMoment()) {
        PickUpNow();
    }
}

// The pick-up happens while the character leaves its pick-up state.
bool Pickup::AtPickUpMoment() const {
    // A transition can last several frames, so PickUpNow sets blockPickupAnimation to add the item
    // just once. playerInBound keeps items the character has not reached from reacting to the same
    // animation.
    return AgentStateTagged(kPickupTag) && AgentInTransition() && !blockPickupAnimation &&
           playerInBound;
}

void Pickup::PickUpNow() {
    if (auto* popUp = GlobalProperties::ItemInfoPopUp()) {
        popUp->ShowPopUp(gameObject());
    }
    // Without an Item nothing is added, yet the pick-up still counts as satisfied and is reported
    // under the object's name.
    Item* item = gameObject().GetComponent<Item>();
    if (auto* inventory = GlobalProperties::Inventory(); inventory != nullptr && item != nullptr) {
        inventory->AddItem(*item);
    }
    OnAnimationFinished();
    blockPickupAnimation = true;
    AudioManager::PlayIfLoaded(soundName, false);
    IsSatisfied = true;
    SetInputLocked(false);
    Report("pickup", item != nullptr ? item->serial : gameObject().name);
    PickedUp();
}

void Pickup::BeforeInteraction() {
    if (!isEnabled) {
        return;
    }
    playerInBound = false;
    NavAgent* character = agent.get();
    // An early return leaves BeforeInteractionComplete unset. With the default distance of 0.5, a
    // character at 0.6 is refused and one at exactly 0.5 is accepted.
    if (character == nullptr || character->direction == NavAgent::Direction::Both ||
        AgentDistanceTo(gameObject()) > distance) {
        return;
    }
    StartAnimation();
    if (character->direction == NavAgent::Direction::Left) {
        OnAnimationStarted();
    }
}

void Pickup::StartAnimation() {
    // BeforeInteraction, the only caller, has already ruled out a null agent.
    NavAgent& character = *agent.get();
    character.Stop();
    SetInputLocked(true);
    BeforeInteractionComplete = true;
    playerInBound = true;
    if (pickUpAnimation == AnimationType::Sit) {
        character.PlayAnimation_PickUp_Sit();
    } else {
        character.PlayAnimation_PickUp_Standing();
    }
}

void Pickup::Interact() {
    StartRoutine(WaitForAnimationEnd());
}

platform::Routine Pickup::WaitForAnimationEnd() {
    co_await platform::WaitUntil([this] { return animationFinished; }, kAnimationPollSeconds);
    InteractionComplete = true;
}

void Pickup::AfterInteraction() {
    AfterInteractionComplete = true;
    // Releases the lock even if the animation ended without a pick-up.
    SetInputLocked(false);
}
