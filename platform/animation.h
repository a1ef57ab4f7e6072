#pragma once

#include "platform/component.h"

#include <memory>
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

// An animation controller asset: the parameters its animators carry. Shared by every animator
// that uses it; states and transitions belong here too.
class AnimatorController {
public:
    std::string name;

    // Declares a parameter; a later declaration of the same name is ignored.
    AnimatorController& AddFloat(std::string parameter, float value = 0);
    AnimatorController& AddInt(std::string parameter, int value = 0);
    AnimatorController& AddBool(std::string parameter, bool value = false);
    AnimatorController& AddTrigger(std::string parameter);

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    // The index of the named parameter, or -1.
    int IndexOf(std::string_view parameter) const;

private:
    AnimatorController& Add(AnimatorParameter parameter);

    std::vector<AnimatorParameter> parameters_;
};

// Plays an animation controller on its object and holds the values of its parameters.
// Setting or reading a parameter the controller does not declare, or one of another type,
// logs one line and changes nothing (reads give 0 / false).
class Animator final : public Component {
public:
    // Playback speed multiplier.
    float speed = 1;

    // Swaps the controller; every parameter starts again from the controller's defaults.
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

private:
    struct Value {
        float number = 0;
        int integer = 0;
        bool flag = false;
    };

    // The slot of a declared parameter of that type, or null after logging why not.
    Value* Slot(std::string_view parameter, AnimatorParameterType type);
    const Value* Slot(std::string_view parameter, AnimatorParameterType type) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
};

} // namespace platform
