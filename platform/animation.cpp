#include "platform/animation.h"

#include "platform/engine.h"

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
    if (IndexOf(parameter.name) < 0) {
        parameters_.push_back(std::move(parameter));
    }
    return *this;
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
    values_.clear();
    if (controller_ == nullptr) {
        return;
    }
    for (const AnimatorParameter& p : controller_->parameters()) {
        values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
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
    if (index >= 0 && controller_->parameters()[index].type == type) {
        return &values_[index];
    }
    if (Engine::HasCurrent()) {
        Logger().Write("animator on \"" + gameObject().name + "\" has no " + TypeName(type) +
                       " parameter \"" + std::string(parameter) + "\"");
    }
    return nullptr;
}

Animator::Value* Animator::Slot(std::string_view parameter, AnimatorParameterType type) {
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

} // namespace platform
