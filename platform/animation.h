#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/geometry.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// One parameter a controller declares, with the value an animator starts with.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

// A named operation called on the components of the animated object at a time of a state.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
};

// One state of a controller: its clip's length in seconds, whether it loops, and its events.
struct AnimatorState {
    std::string name;
    std::string tag;
    float length = 1;
    bool loop = false;
    std::vector<AnimationEvent> events{};
    // A clip that poses the object's local scale, applied when the state becomes current.
    std::optional<Vec3> localScale{};
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// A test on one parameter: If / IfNot for bools and triggers, the comparisons for numbers.
struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

// A way from one state (an empty `from` means any state) to another, taken when every condition
// holds and, with an exit time, once that fraction of the source state has played.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    // Seconds of blending during which the source stays the current state.
    float duration = 0;
    // Whether an any-state transition may restart the state it leads to.
    bool canTransitionToSelf = false;
};

// An animation controller asset: parameters, states (the first is the default) and transitions.
// Shared by every animator that uses it.
class AnimatorController {
public:
    std::string name;

    // Declares a parameter; a later declaration of the same name is ignored.
    AnimatorController& AddFloat(std::string parameter, float value = 0);
    AnimatorController& AddInt(std::string parameter, int value = 0);
    AnimatorController& AddBool(std::string parameter, bool value = false);
    AnimatorController& AddTrigger(std::string parameter);

    // Adds a state; the first one added is where every animator starts.
    AnimatorController& AddState(AnimatorState state);
    // Adds a transition; any-state transitions are tried before the current state's own.
    AnimatorController& AddTransition(AnimatorTransition transition);

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    // The index of the named parameter, or -1.
    int IndexOf(std::string_view parameter) const;
    // The index of the named state, or -1.
    int StateIndex(std::string_view state) const;

private:
    AnimatorController& Add(AnimatorParameter parameter);

    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
};

// A component that answers animation events by the name of the operation they call.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    // Runs the named operation; false when this component has none of that name.
    virtual bool ReceiveAnimationEvent(std::string_view functionName) = 0;
};

// One operation a receiver answers an animation event with.
template <class T> struct AnimationEventHandler {
    std::string_view functionName;
    void (T::*operation)();
};

// Runs the receiver's operation listed under the function name; false when none is listed.
template <class T>
bool CallAnimationEvent(T& receiver, std::string_view functionName,
                        std::initializer_list<AnimationEventHandler<T>> handlers) {
    for (const auto& handler : handlers) {
        if (handler.functionName == functionName) {
            (receiver.*handler.operation)();
            return true;
        }
    }
    return false;
}

// Plays an animation controller on its object (one layer) and holds the values of its
// parameters. Setting or reading a parameter the controller does not declare, or one of another
// type, logs one line and changes nothing (reads give 0 / false).
// Every frame it advances by the frame time times `speed`: a running transition blends on and
// ends in its target; otherwise the state plays, its events fire and the first transition whose
// conditions hold starts, consuming the triggers it tested.
class Animator final : public Component {
public:
    // Which clock drives playback: game time (stands still while paused) or unscaled time.
    enum class UpdateMode { Normal, UnscaledTime };

    // Playback speed multiplier.
    float speed = 1;
    UpdateMode updateMode = UpdateMode::Normal;
    // Raised with the state's name when a state is entered (as its incoming transition starts).
    Event<Animator, const std::string&> stateEntered;

    // Swaps the controller; every parameter starts again from the controller's defaults and
    // playback from its first state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    void SetFloat(std::string_view parameter, float value);
    float GetFloat(std::string_view parameter) const;
    void SetInteger(std::string_view parameter, int value);
    int GetInteger(std::string_view parameter) const;
    void SetBool(std::string_view parameter, bool value);
    bool GetBool(std::string_view parameter) const;
    // Sets a trigger; it stays set until a transition consumes it or it is reset.
    void SetTrigger(std::string_view parameter);
    void ResetTrigger(std::string_view parameter);
    // Whether the trigger is set and not yet consumed.
    bool IsTriggerSet(std::string_view parameter) const;
    bool HasParameter(std::string_view parameter) const;

    // The current state's name and tag; during a transition, those of the state being left.
    // Empty without states.
    const std::string& currentStateName() const;
    const std::string& currentStateTag() const;
    // Whether the current state carries the tag.
    bool IsCurrentStateTagged(std::string_view tag) const { return currentStateTag() == tag; }
    // Whether a transition with a duration is blending.
    bool IsInTransition() const { return transition_.has_value(); }
    // How much of the current state has played: 1 is one full length.
    float normalizedTime() const;
    // Jumps to the named state at once, ending any transition; an unknown name is logged.
    void Play(std::string_view state);
    // Advances playback by seconds of animation time (the frame does this with its own time).
    void Advance(float seconds);

    void OnFrame() override;

private:
    struct Blend {
        int target = 0;
        float elapsed = 0;
        float duration = 0;
        float targetTime = 0;
    };

    struct Value {
        float number = 0;
        int integer = 0;
        bool flag = false;
    };

    // The slot of a declared parameter of that type, or null after logging why not.
    Value* Slot(std::string_view parameter, AnimatorParameterType type);
    const Value* Slot(std::string_view parameter, AnimatorParameterType type) const;

    const AnimatorState* CurrentState() const;
    void PlayState(float seconds);
    void FireEvents(const AnimatorState& state, float from, float to);
    void CallEvent(const std::string& functionName);
    void TryTransitions();
    bool CanTake(const AnimatorTransition& transition) const;
    bool Holds(const AnimatorCondition& condition) const;
    void Take(const AnimatorTransition& transition);
    void Enter(int state);
    void BecomeCurrent(int state, float time);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    int current_ = -1;
    float stateTime_ = 0;
    std::optional<Blend> transition_;
};

} // namespace platform
