#pragma once

#include "interaction/Interaction.h"

#include <cstdint>

class NavAgent;

// The interaction of an object the player uses an item on (or no item). If the held item fits,
// the character walks to the marker, faces the object and plays the action; once the action's
// animation has ended the item leaves the using slot and OnAfterItemUsed is raised.
class UseItem : public Interaction {
public:
    enum class Side : std::int32_t { Left = 0, Right = 1, Both = 2 };

    // Taps start the interaction only while true.
    bool IsEnabled = false;
    // The side the character approaches from; it then faces the other way, towards the object.
    Side ApprocheSide = Side::Both;
    // How close (2D) the character must come to the marker.
    float distance = 0.01f;
    // The point to reach; without it, the object's own position.
    platform::Weak<platform::GameObject> positionMarker;
    // If set, the character is moved exactly onto it once in place.
    platform::Weak<platform::GameObject> interactionPositionMarker;
    // The animator trigger of the action, and the tag of its states.
    std::string animationName;
    std::string animationTag;
    // The serial of the accepted item; empty when no item is needed.
    std::string itemSerial;
    bool removeFromInventory = false;
    bool removeFromUsingSlot = true;
    // Release the input lock when the action ends, and on taps outside the action.
    bool unlockInput = true;
    // With no item needed: accept the tap even while an unrelated item is held.
    bool canUseWithItem = false;
    platform::Weak<NavAgent> agent;
    // Neither in a state tagged animationTag nor in a transition.
    bool animationFinished = false;
    // The character is at the marker; recomputed every frame of the interaction.
    bool playerIsInPlace = false;
    platform::Event<UseItem> OnAfterItemUsed;

    // Whether a tap is accepted with the using slot holding the serial (null: empty slot).
    bool Accepts(const std::string* held) const;

    void OnFirstFrame() override;
    void OnDestroyed() override { OnDestroyObject(); }

protected:
    virtual void AfterItemUsed() { OnAfterItemUsed.Raise(); }
    virtual void OnDestroyObject() {}

    void BeforeInteraction() override;
    void Interact() override;
    void AfterInteraction() override { AfterInteractionComplete = true; }
    void OnUpdate() override;

private:
    void ClickDetector_BeforeScreenClicked();
    void ClickDetector_GameObjectClicked(const ClickDetector::ClickList& clickData);
    void UseItem_IsDone();
    const platform::GameObject& Marker() const;
    void TakePlace(NavAgent& character);
    platform::Routine WaitForAnimationEnd();
};
