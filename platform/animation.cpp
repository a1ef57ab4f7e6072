/*
 * Describes state machines and plays them. An AnimatorController lists parameters, states and
 * transitions; an Animator shares it read-only and keeps its own parameter values in the same
 * index order. Each frame OnFrame turns the frame time into a step for Advance, which moves either
 * the current state, firing the events it passes, or a running blend, and then tries the
 * transitions. The setters change values alone, so their effect on the state shows when Advance
 * next tries the transitions.
 */
#include "platform/animation.h"

#include "platform/engine.h"

#include <cmath>
#include <utility>

namespace platform {

AnimatorController& AnimatorController::AddFloat(std::string parameter, float value) {
    return Add({std::move(parameter), AnimatorParameterType::Float, value, 0, false});
}

AnimatorController& AnimatorController::AddInt(std::string parameter, int value) {
    return Add({std::move(parameter), AnimatorParameterType::Int, 0, value, false});
}

AnimatorController& AnimatorController::AddBool(std::string parameter, bool value) {
    return Add({std::move(parameter), AnimatorParameterType::Bool, 0, 0, value});
}

AnimatorController& AnimatorController::AddTrigger(std::string parameter) {
    return Add({std::move(parameter), AnimatorParameterType::Trigger, 0, 0, false});
}

AnimatorController& AnimatorController::Add(AnimatorParameter parameter) {
    // The first definition of a name wins: adding it again, even with another type or default,
    // changes nothing.
    if (IndexOf(parameter.name) < 0) {
        parameters_.push_back(std::move(parameter));
    }
    return *this;
}

AnimatorController& AnimatorController::AddState(AnimatorState state) {
    // Order matters here: the state added first is the one SetController enters.
    states_.push_back(std::move(state));
    return *this;
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition) {
    transitions_.push_back(std::move(transition));
    return *this;
}

int AnimatorController::StateIndex(std::string_view state) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == state) {
            return static_cast<int>(i);
        }
    }
    // -1 stands for "not found", here and in IndexOf; with duplicate names the earliest state is
    // found.
    return -1;
}

int AnimatorController::IndexOf(std::string_view parameter) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == parameter) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // Values, state and blend all hold indices or data that belong to the old controller, so they
    // are dropped before the new one is read.
    values_.clear();
    current_ = -1;
    transition_.reset();
    if (controller_ == nullptr) {
        return;
    }
    for (const AnimatorParameter& p : controller_->parameters()) {
        // One value per parameter, in the controller's order: Slot, Holds and Take use a
        // parameter's index directly on values_.
        values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    }
    if (!controller_->states().empty()) {
        // Comes after the values are filled, because entering raises stateEntered and a listener
        // may read or set parameters.
        Enter(0);
    }
}

namespace {
const char* TypeName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Float:
        return "float";
    case AnimatorParameterType::Int:
        return "int";
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Trigger:
        return "trigger";
    }
    return "?";
}
} // namespace

const Animator::Value* Animator::Slot(std::string_view parameter,
                                      AnimatorParameterType type) const {
    const int index = controller_ != nullptr ? controller_->IndexOf(parameter) : -1;
    // A known name of another type is a miss like an unknown one: GetFloat on an int parameter
    // logs a line and returns 0.
    if (index >= 0 && controller_->parameters()[index].type == type) {
        return &values_[index];
    }
    // With no engine running the miss goes unlogged, and the caller still gets null.
    if (Engine::HasCurrent()) {
        Logger().Write("animator on \"" + gameObject().name + "\" has no " + TypeName(type) +
                       " parameter \"" + std::string(parameter) + "\"");
    }
    return nullptr;
}

Animator::Value* Animator::Slot(std::string_view parameter, AnimatorParameterType type) {
    // Casting const away is valid because this overload runs on a non-const Animator, whose values
    // are not const.
    return const_cast<Value*>(std::as_const(*this).Slot(parameter, type));
}

void Animator::SetFloat(std::string_view parameter, float value) {
    if (Value* slot = Slot(parameter, AnimatorParameterType::Float)) {
        slot->number = value;
    }
}

float Animator::GetFloat(std::string_view parameter) const {
    const Value* slot = Slot(parameter, AnimatorParameterType::Float);
    return slot != nullptr ? slot->number : 0;
}

void Animator::SetInteger(std::string_view parameter, int value) {
    if (Value* slot = Slot(parameter, AnimatorParameterType::Int)) {
        slot->integer = value;
    }
}

int Animator::GetInteger(std::string_view parameter) const {
    const Value* slot = Slot(parameter, AnimatorParameterType::Int);
    return slot != nullptr ? slot->integer : 0;
}

void Animator::SetBool(std::string_view parameter, bool value) {
    if (Value* slot = Slot(parameter, AnimatorParameterType::Bool)) {
        slot->flag = value;
    }
}

bool Animator::GetBool(std::string_view parameter) const {
    const Value* slot = Slot(parameter, AnimatorParameterType::Bool);
    return slot != nullptr && slot->flag;
}

void Animator::SetTrigger(std::string_view parameter) {
    if (Value* slot = Slot(parameter, AnimatorParameterType::Trigger)) {
        // Stays set until a transition that has it as a condition is taken, ResetTrigger clears it
        // or a new controller is set.
        slot->flag = true;
    }
}

void Animator::ResetTrigger(std::string_view parameter) {
    if (Value* slot = Slot(parameter, AnimatorParameterType::Trigger)) {
        slot->flag = false;
    }
}

bool Animator::IsTriggerSet(std::string_view parameter) const {
    const Value* slot = Slot(parameter, AnimatorParameterType::Trigger);
    return slot != nullptr && slot->flag;
}

bool Animator::HasParameter(std::string_view parameter) const {
    return controller_ != nullptr && controller_->IndexOf(parameter) >= 0;
}

namespace {
const std::string& NoText() {
    // Static, so that the name and tag getters can return a reference that outlives the call.
    static const std::string empty;
    return empty;
}
} // namespace

const AnimatorState* Animator::CurrentState() const {
    return current_ >= 0 ? &controller_->states()[current_] : nullptr;
}

const std::string& Animator::currentStateName() const {
    const AnimatorState* state = CurrentState();
    return state != nullptr ? state->name : NoText();
}

const std::string& Animator::currentStateTag() const {
    const AnimatorState* state = CurrentState();
    return state != nullptr ? state->tag : NoText();
}

float Animator::normalizedTime() const {
    const AnimatorState* state = CurrentState();
    if (state == nullptr) {
        return 0;
    }
    // Not wrapped for looping states: 5 s into a 2 s state gives 2.5. A state without length
    // counts as finished (1), so an exit time up to 1 does not hold it.
    return state->length > 0 ? stateTime_ / state->length : 1;
}

void Animator::Play(std::string_view state) {
    const int index = controller_ != nullptr ? controller_->StateIndex(state) : -1;
    if (index < 0) {
        Logger().Write("animator on \"" + gameObject().name + "\" has no state \"" +
                       std::string(state) + "\"");
        return;
    }
    // Drops a running blend, which would otherwise replace the requested state when it ended.
    // Asking for the state already playing restarts it from 0.
    transition_.reset();
    Enter(index);
}

void Animator::OnFrame() {
    const Time& time = GameTime();
    const double delta =
        updateMode == UpdateMode::UnscaledTime ? time.unscaledDeltaTime() : time.deltaTime();
    // Speed scales either clock: a 0.02 s frame at speed 2 advances 0.04 s. At speed 0 the times
    // stand still, but Advance still tries transitions.
    Advance(static_cast<float>(delta) * speed);
}

void Animator::Advance(float seconds) {
    if (current_ < 0) {
        return;
    }
    if (transition_) {
        transition_->elapsed += seconds;
        // During a blend both states' clocks run, while currentStateName and normalizedTime still
        // report the old state.
        transition_->targetTime += seconds;
        stateTime_ += seconds;
        if (transition_->elapsed < transition_->duration) {
            // No transition is tried until the blend ends, so a blend is not interrupted except by
            // Play or SetController.
            return;
        }
        // Copied first, since the reset destroys the stored blend. With a duration of 0.25 s and
        // steps of 0.1 s, the third step ends it and the target becomes current at 0.3 s, not at
        // 0.
        const Blend blend = *transition_;
        transition_.reset();
        BecomeCurrent(blend.target, blend.targetTime);
    } else {
        PlayState(seconds);
    }
    TryTransitions();
}

void Animator::PlayState(float seconds) {
    const float from = stateTime_;
    stateTime_ += seconds;
    // The times go in by value, so a receiver that calls Play does not shift the range being
    // scanned.
    FireEvents(*CurrentState(), from, stateTime_);
}

void Animator::FireEvents(const AnimatorState& state, float from, float to) {
    if (state.events.empty() || state.length <= 0) {
        return;
    }
    // Events fire once per pass over their time; a looping state passes them every cycle.
    const float firstCycle = state.loop ? std::floor(from / state.length) : 0;
    // A step can cross a loop's end, so each cycle it touches is scanned. For length 1, an event
    // at 0.2 and a step from 0.9 to 1.3, cycles 0 and 1 give 0.2 and 1.2, and only 1.2 fires.
    const float lastCycle = state.loop ? std::floor(to / state.length) : 0;
    for (float cycle = firstCycle; cycle <= lastCycle; ++cycle) {
        for (const AnimationEvent& event : state.events) {
            const float at = cycle * state.length + event.time;
            // Half-open range: an event exactly at the end of this step fires in the next one,
            // never in both.
            if (at >= from && at < to) {
                CallEvent(event.functionName);
            }
        }
    }
}

void Animator::CallEvent(const std::string& functionName) {
    bool received = false;
    // Goes by index and reads the size again on each pass, because a receiver may add or remove
    // components and so invalidate an iterator.
    for (std::size_t i = 0; i < gameObject().components().size(); ++i) {
        Component& component = *gameObject().components()[i];
        auto* receiver = dynamic_cast<AnimationEventReceiver*>(&component);
        if (receiver != nullptr && component.isActiveAndEnabled()) {
            // The call stands before "|| received", so later receivers are still called after one
            // has accepted the event.
            Guarded(component, "animation event",
                    [&] { received = receiver->ReceiveAnimationEvent(functionName) || received; });
        }
    }
    if (!received) {
        Logger().Write("animation event \"" + functionName + "\" on \"" + gameObject().name +
                       "\" has no receiver");
    }
}

void Animator::TryTransitions() {
    const std::string& currentName = currentStateName();
    // Transitions from any state (empty "from") go first, even when listed after the current
    // state's own. Within each group the controller's order decides, and the first that can be
    // taken ends the search, so one step takes at most one.
    for (bool anyState : {true, false}) {
        for (const AnimatorTransition& transition : controller_->transitions()) {
            const bool fromHere =
                anyState ? transition.from.empty() : transition.from == currentName;
            if (fromHere && CanTake(transition)) {
                Take(transition);
                return;
            }
        }
    }
}

bool Animator::CanTake(const AnimatorTransition& transition) const {
    const int target = controller_->StateIndex(transition.to);
    // An unknown target is never taken. The second test stops an any-state transition from
    // re-entering the current state on every step while its condition holds; a transition that
    // names its source may still lead back to itself.
    if (target < 0 ||
        (transition.from.empty() && target == current_ && !transition.canTransitionToSelf)) {
        return false;
    }
    if (transition.hasExitTime && normalizedTime() < transition.exitTime) {
        return false;
    }
    // With neither an exit time nor a condition nothing would ever hold the transition back, so it
    // is treated as never ready.
    if (!transition.hasExitTime && transition.conditions.empty()) {
        return false;
    }
    // All conditions must hold at once. An empty list passes, which leaves the exit time alone to
    // decide.
    for (const AnimatorCondition& condition : transition.conditions) {
        if (!Holds(condition)) {
            return false;
        }
    }
    return true;
}

bool Animator::Holds(const AnimatorCondition& condition) const {
    const int index = controller_->IndexOf(condition.parameter);
    if (index < 0) {
        return false;
    }
    const AnimatorParameter& parameter = controller_->parameters()[index];
    const Value& value = values_[index];
    // Ints are compared as floats because the threshold is one; If and IfNot read the flag
    // instead, which serves bools and triggers alike.
    const float number = parameter.type == AnimatorParameterType::Int
                             ? static_cast<float>(value.integer)
                             : value.number;
    switch (condition.mode) {
    case AnimatorConditionMode::If:
        return value.flag;
    case AnimatorConditionMode::IfNot:
        return !value.flag;
    case AnimatorConditionMode::Greater:
        return number > condition.threshold;
    case AnimatorConditionMode::Less:
        return number < condition.threshold;
    case AnimatorConditionMode::Equals:
        return number == condition.threshold;
    case AnimatorConditionMode::NotEqual:
        return number != condition.threshold;
    }
    return false;
}

void Animator::Take(const AnimatorTransition& transition) {
    for (const AnimatorCondition& condition : transition.conditions) {
        const int index = controller_->IndexOf(condition.parameter);
        if (controller_->parameters()[index].type == AnimatorParameterType::Trigger) {
            // Uses the trigger up, so one SetTrigger causes one transition. The index is valid
            // because CanTake has already refused conditions on unknown parameters.
            values_[index].flag = false;
        }
    }
    const int target = controller_->StateIndex(transition.to);
    if (transition.duration > 0) {
        transition_ = Blend{target, 0, transition.duration, 0};
        // Announced when the blend starts, while the old state is still current; nothing is raised
        // again when the blend ends.
        stateEntered.Raise(controller_->states()[target].name);
    } else {
        Enter(target);
    }
}

void Animator::Enter(int state) {
    // The switch comes before the event, so listeners already see the new state as current.
    BecomeCurrent(state, 0);
    stateEntered.Raise(controller_->states()[state].name);
}

void Animator::BecomeCurrent(int state, float time) {
    current_ = state;
    stateTime_ = time;
    // A state without a scale of its own leaves the one set before it. After a blend the scale
    // changes in one go at the end.
    if (const auto& pose = controller_->states()[state].localScale) {
        transform().localScale = *pose;
    }
}

} // namespace platform
