#pragma once

#include "input/ClickDetector.h"
#include "platform/component.h"
#include "platform/event.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform {
class Animator;
}

// The walk-to-and-act step machine of every interactive object. Once started, each frame runs
// OnUpdate and then, unless satisfied, BeforeInteraction, Interact and AfterInteraction in
// order; IsDone comes before AfterInteraction, Satisfied at the end.
class Interaction : public platform::Component {
public:
    std::string soundName;
    // True from the starting tap until the interaction finishes or is reset.
    bool interactionStarted = false;
    platform::Event<Interaction> IsDone;
    bool BeforeInteractionComplete = false;
    bool InteractionComplete = false;
    bool AfterInteractionComplete = false;
    // While true only OnUpdate runs.
    bool IsSatisfied = false;
    platform::Event<Interaction> Satisfied;

    // Whether the object is among the objects of a tap.
    static bool IsAmongClicked(const platform::GameObject& object,
                               const ClickDetector::ClickList& clickData);

    // Game-wide: what an interaction did ("pickup", "use", "door") or a room's story event
    // ("van", "lights") and a detail, for traces.
    static inline platform::Event<Interaction, std::string_view, const std::string&> Reported;
    // Reports a room's story event that no interaction performs (the van driving, the lights).
    static void ReportStory(std::string_view kind, const std::string& detail) {
        Report(kind, detail);
    }

    // Clears the three step flags.
    void StartActivity();
    // Clears the start, the step flags and IsSatisfied.
    void Reset();

    void OnFirstFrame() override;
    void OnFrame() override;

protected:
    // How often a step that waits for the character's animation looks at it, in seconds.
    static constexpr double kAnimationPollSeconds = 0.1;

    virtual void OnDone() { IsDone.Raise(); }
    virtual void OnStart() {}
    virtual void OnSatisfied() { Satisfied.Raise(); }
    virtual void BeforeInteraction() { BeforeInteractionComplete = true; }
    virtual void Interact() { InteractionComplete = true; }
    virtual void AfterInteraction() { AfterInteractionComplete = true; }
    virtual void OnUpdate() {}
    // Raises Reported.
    static void Report(std::string_view kind, const std::string& detail) {
        Reported.Raise(kind, detail);
    }

    // Subscribes, for this component's lifetime, to the click detector's object clicks and, when
    // given, its before-screen clicks; nothing without a detector.
    void ListenToClicks(std::function<void(const ClickDetector::ClickList&)> onObjects,
                        std::function<void()> onBeforeScreen = {});
    // Whether this object is among the objects of a tap.
    bool IsClicked(const ClickDetector::ClickList& clickData) const {
        return IsAmongClicked(gameObject(), clickData);
    }
    // The character's animator, or null.
    static platform::Animator* AgentAnimator();
    // Whether the character's animator plays a state with the tag / is in a transition.
    static bool AgentStateTagged(std::string_view tag);
    static bool AgentInTransition();
    // The 2D distance from the character to a point; infinite without a character.
    static float AgentDistanceTo(const platform::GameObject& target);

private:
    void ClickDetector_GameObjectClicked(const ClickDetector::ClickList& clickData);
};
