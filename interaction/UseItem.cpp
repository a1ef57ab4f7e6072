/*
 * Carries out the use of an item on an object, from the tap to the removal of the item. A tap that
 * Accepts allows sets interactionStarted; OnUpdate then keeps playerIsInPlace and
 * animationFinished current. BeforeInteraction relies on the first to start the action, and
 * WaitForAnimationEnd polls the second to complete it. IsDone finally leads to UseItem_IsDone,
 * which consumes the item and raises the event.
 */
#include "interaction/UseItem.h"

#include "base/GlobalProperties.h"
#include "base/InputLock.h"
#include "inventory/InventoryManager.h"
#include "inventory/ItemSlot.h"
#include "navigation/NavAgent.h"
#include "presentation/AudioManager.h"

void UseItem::OnFirstFrame() {
    agent = GlobalProperties::Agent();
    ListenToClicks(
        [this](const ClickDetector::ClickList& clicks) { ClickDetector_GameObjectClicked(clicks); },
        [this] { ClickDetector_BeforeScreenClicked(); });
    Listen(IsDone, [this] { UseItem_IsDone(); });
    // Subclasses get their start hook last, when the agent is set and the listeners are in place.
    OnStart();
}

void UseItem::ClickDetector_BeforeScreenClicked() {
    if (!AgentStateTagged(animationTag) && unlockInput) {
        SetInputLocked(false);
    }
    Reset();
}

// With itemSerial "key", a held "key" passes, while "rope" or an empty slot fails. With no item
// needed, an empty slot passes, but "rope" passes only if canUseWithItem is set. A held item whose
// own serial is empty passes in both cases.
bool UseItem::Accepts(const std::string* held) const {
    if (held == nullptr) {
        return itemSerial.empty();
    }
    if (held->empty() || *held == itemSerial) {
        return true;
    }
    return itemSerial.empty() && canUseWithItem;
}

void UseItem::ClickDetector_GameObjectClicked(const ClickDetector::ClickList& clickData) {
    // Runs before the IsEnabled check, so a disabled use also drops an interaction already
    // started.
    Reset();
    if (!IsEnabled) {
        return;
    }
    const ItemSlot* slot = GlobalProperties::UsingSlot();
    const std::string* held =
        slot != nullptr && slot->item != nullptr ? &slot->item->serial : nullptr;
    if (Accepts(held) && IsClicked(clickData)) {
        interactionStarted = true;
    }
}

const platform::GameObject& UseItem::Marker() const {
    const platform::GameObject* marker = positionMarker.get();
    return marker != nullptr ? *marker : gameObject();
}

void UseItem::OnUpdate() {
    animationFinished = !AgentStateTagged(animationTag) && !AgentInTransition();
    NavAgent* character = agent.get();
    playerIsInPlace = character != nullptr && AgentDistanceTo(Marker()) <= distance;
    if (playerIsInPlace) {
        TakePlace(*character);
    }
}

// Stopping again on every frame in place keeps the character still during the action.
void UseItem::TakePlace(NavAgent& character) {
    if (const platform::GameObject* spot = interactionPositionMarker.get()) {
        const platform::Vec3 at = spot->transform().position();
        // Only x and y come from the marker; z is set to 0.
        character.transform().SetPosition({at.x, at.y, 0});
    }
    character.Stop();
    // Side::Both matches neither branch and leaves the character facing as it was.
    if (ApprocheSide == Side::Left) {
        character.SetDirection(NavAgent::Direction::Right);
    } else if (ApprocheSide == Side::Right) {
        character.SetDirection(NavAgent::Direction::Left);
    }
}

void UseItem::BeforeInteraction() {
    NavAgent* character = agent.get();
    // Until the character is in place nothing is locked or played, and BeforeInteractionComplete
    // stays unset.
    if (!playerIsInPlace || character == nullptr) {
        return;
    }
    character->Stop();
    SetInputLocked(true);
    BeforeInteractionComplete = true;
    character->PlayAnimation(animationName);
    AudioManager::PlayIfLoaded(soundName, false);
}

void UseItem::Interact() {
    StartRoutine(WaitForAnimationEnd());
}

// Every frame of the action starts one of these; the late ones release the lock again.
platform::Routine UseItem::WaitForAnimationEnd() {
    co_await platform::WaitUntil([this] { return animationFinished; }, kAnimationPollSeconds);
    InteractionComplete = true;
    // With unlockInput false, the lock taken in BeforeInteraction is left for other code to
    // release.
    if (unlockInput) {
        SetInputLocked(false);
    }
}

void UseItem::UseItem_IsDone() {
    if (removeFromUsingSlot) {
        // The slot is emptied whatever it holds, whereas the inventory removal below goes by
        // itemSerial.
        if (ItemSlot* slot = GlobalProperties::UsingSlot()) {
            slot->RemoveItem();
        }
    }
    if (removeFromInventory) {
        if (InventoryManager* inventory = GlobalProperties::Inventory()) {
            inventory->RemoveItem(itemSerial);
        }
    }
    if (NavAgent* character = agent.get()) {
        character->Stop();
    }
    IsSatisfied = true;
    // An object "Door" used with "key" is reported as "Door key", and as plain "Door" when no item
    // is needed.
    Report("use", gameObject().name + (itemSerial.empty() ? "" : " " + itemSerial));
    AfterItemUsed();
}
