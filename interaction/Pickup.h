#pragma once

#include "interaction/Interaction.h"

#include <cstdint>

class NavAgent;

// The interaction of an item lying in a room: the character walks up, bends or crouches, and
// as it leaves the "Pickup" animation the item goes into the inventory. Only while
// GlobalProperties::AllowPickup is true.
class Pickup : public Interaction {
public:
    enum class AnimationType : std::int32_t { StandUp = 0, Sit = 1 };

    AnimationType pickUpAnimation = AnimationType::StandUp;
    platform::Weak<NavAgent> agent;
    // How close (2D) the character must come to the item.
    float distance = 0.5f;
    // While false the character never counts as in place.
    bool isEnabled = true;
    // The character is neither in a "Pickup" state nor in a transition.
    bool animationFinished = false;
    // Set at the pick-up; the item cannot be picked up again in this visit.
    bool blockPickupAnimation = false;
    // The character was found in place by the last BeforeInteraction.
    bool playerInBound = false;
    // Raised at the pick-up, right after the item is added to the inventory.
    platform::Event<Pickup> AnimationFinished;
    // Raised when the character reaches the item facing left.
    platform::Event<Pickup> AnimationStarted;
    // Raised last at the pick-up.
    platform::Event<Pickup> OnPickedUp;

    void OnFirstFrame() override;

protected:
    virtual void OnAnimationFinished() { AnimationFinished.Raise(); }
    virtual void OnAnimationStarted() { AnimationStarted.Raise(); }
    virtual void PickedUp() { OnPickedUp.Raise(); }

    void BeforeInteraction() override;
    void Interact() override;
    void AfterInteraction() override;
    void OnUpdate() override;

private:
    void ClickDetector_BeforeScreenClicked();
    void ClickDetector_GameObjectClicked(const ClickDetector::ClickList& clickData);
    bool AtPickUpMoment() const;
    void PickUpNow();
    void StartAnimation();
    platform::Routine WaitForAnimationEnd();
};
