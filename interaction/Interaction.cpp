/*
 * Drives an interaction forward through three completion flags, checked each frame. A step that
 * leaves its flag false is called again on the next frame, so overrides wait by simply returning.
 * Clicks arrive through ListenToClicks, but this class never sets interactionStarted itself; a
 * derived class does that to set the machine going.
 */
#include "interaction/Interaction.h"

#include "base/GlobalProperties.h"
#include "navigation/NavAgent.h"
#include "platform/animation.h"

#include <algorithm>
#include <limits>

void Interaction::StartActivity() {
    BeforeInteractionComplete = false;
    InteractionComplete = false;
    AfterInteractionComplete = false;
}

void Interaction::Reset() {
    interactionStarted = false;
    StartActivity();
    IsSatisfied = false;
}

// An override that doesn't call this one gets neither the click handler nor OnStart;
// DoorInteraction does so and subscribes its own handlers.
void Interaction::OnFirstFrame() {
    ListenToClicks([this](const ClickDetector::ClickList& clicks) {
        ClickDetector_GameObjectClicked(clicks);
    });
    OnStart();
}

void Interaction::ListenToClicks(std::function<void(const ClickDetector::ClickList&)> onObjects,
                                 std::function<void()> onBeforeScreen) {
    ClickDetector* detector = GlobalProperties::ClickDetector();
    if (detector == nullptr) {
        return;
    }
    Listen(detector->GameObjectClicked,
           [onObjects = std::move(onObjects)](const ClickDetector::ClickList& clicks,
                                              platform::Vec2) { onObjects(clicks); });
    // Calling an empty std::function throws, so the optional handler is subscribed only when
    // given.
    if (onBeforeScreen) {
        Listen(detector->BeforeScreenClicked,
               [onBeforeScreen = std::move(onBeforeScreen)](platform::Vec2) { onBeforeScreen(); });
    }
}

void Interaction::ClickDetector_GameObjectClicked(const ClickDetector::ClickList& clickData) {
    if (IsClicked(clickData)) {
        // Clears the step flags but neither starts the interaction nor clears IsSatisfied.
        StartActivity();
    }
}

// A step or an IsDone subscriber that resets the interaction ends the frame, so each later stop
// tests step 1's flag rather than the step just run.
void Interaction::OnFrame() {
    if (!interactionStarted) {
        return;
    }
    OnUpdate();
    if (IsSatisfied) {
        return;
    }
    if (!BeforeInteractionComplete) {
        BeforeInteraction();
        if (!BeforeInteractionComplete) {
            return;
        }
    }
    // Steps that finish at once share a frame: with the default ones, a single call goes from all
    // flags false to OnSatisfied.
    if (!InteractionComplete) {
        Interact();
        // Reset clears BeforeInteractionComplete, which was true on reaching this point, so false
        // here means the step reset the interaction and the rest must not run.
        if (!BeforeInteractionComplete) {
            return;
        }
    }
    if (InteractionComplete && !AfterInteractionComplete) {
        OnDone();
        AfterInteraction();
        if (!BeforeInteractionComplete) {
            return;
        }
    }
    if (InteractionComplete && AfterInteractionComplete) {
        OnSatisfied();
        // Idles the machine until something starts it again.
        interactionStarted = false;
    }
}

bool Interaction::IsAmongClicked(const platform::GameObject& object,
                                 const ClickDetector::ClickList& clickData) {
    // Compares addresses, so another object with the same name doesn't match.
    return std::any_of(clickData.begin(), clickData.end(),
                       [&object](const ClickData& d) { return d.itemObject == &object; });
}

platform::Animator* Interaction::AgentAnimator() {
    const NavAgent* agent = GlobalProperties::Agent();
    return agent != nullptr ? agent->animator() : nullptr;
}

// Without a character or animator the answer is false, as in AgentInTransition, so callers need no
// null check.
bool Interaction::AgentStateTagged(std::string_view tag) {
    const platform::Animator* animator = AgentAnimator();
    return animator != nullptr && animator->IsCurrentStateTagged(tag);
}

bool Interaction::AgentInTransition() {
    const platform::Animator* animator = AgentAnimator();
    return animator != nullptr && animator->IsInTransition();
}

float Interaction::AgentDistanceTo(const platform::GameObject& target) {
    const NavAgent* agent = GlobalProperties::Agent();
    if (agent == nullptr) {
        // Infinity fails any "close enough" test against a finite reach, so a missing character is
        // never near.
        return std::numeric_limits<float>::infinity();
    }
    return platform::Vec2::Distance(agent->transform().position().xy(),
                                    target.transform().position().xy());
}
