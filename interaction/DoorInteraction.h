#pragma once

#include "base/GlobalProperties.h"
#include "interaction/Interaction.h"
#include "platform/geometry.h"

#include <cstdint>
#include <string>

class NavAgent;

// The interaction of a door into another room: once the character's foot detector overlaps the
// door's trigger area, the character stops, input locks, and after delayForAnimation seconds
// the next room is entered through GameController::UseDoor.
class DoorInteraction : public Interaction {
public:
    enum class AnimationType : std::int32_t { StandUp = 0, Sit = 1, Walk = 2, None = 3 };

    AnimationType openAnimation = AnimationType::StandUp;
    // The room to go to and where and how the character appears there.
    int toRoom = 0;
    platform::Vec3 toPosition;
    GlobalProperties::Direction agentDirection = GlobalProperties::Direction::Left;
    std::string OriginNode;
    std::string DestinationNode;
    std::string pathName;
    // Taps start the interaction only while true.
    bool IsEnabled = false;
    // Seconds from the start of the door sequence to the room change.
    float delayForAnimation = 0.6f;
    // The object whose overlap puts the character at the door; the agent's foot detector when
    // unset at the first frame.
    platform::Weak<platform::GameObject> detector;
    platform::Weak<NavAgent> agent;
    // Set when the door needs no animation.
    bool animationFinished = false;
    // Set once the room change has been made.
    bool blockInteractionAnimation = false;
    // The detector overlaps the trigger area (cleared by every tap on an object).
    bool playerInBound = false;

    void OnFirstFrame() override;
    void OnTriggerStay(platform::Collider2D& other) override;
    void OnCollisionExit(platform::Collider2D& other) override;

protected:
    void BeforeInteraction() override;
    void Interact() override;
    void AfterInteraction() override { AfterInteractionComplete = true; }
    void OnUpdate() override;
    // Replaces Satisfied: the door is satisfied and the character stopped.
    void OnSatisfied() override;

private:
    void ClickDetector_BeforeScreenClicked();
    void ClickDetector_GameObjectClicked(const ClickDetector::ClickList& clickData);
    bool IsDetector(const platform::Collider2D& other) const;
    void PlayOpenAnimation();
    platform::Routine WaitForAnimationEnd();
    platform::Routine DoorSequence();

    bool sequenceWaiting_ = false;
};
