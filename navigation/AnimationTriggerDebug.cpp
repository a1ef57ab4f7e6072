#include "navigation/AnimationTriggerDebug.h"

#include "core/base/GameControllerBase.h"
#include "navigation/NavAgent.h"
#include "platform/animation.h"

void AnimationTriggerDebug::OnFrame() {
    const GameControllerBase* controller = GlobalProperties::Controller();
    if (controller != nullptr && controller->isInputLocked) {
        return;
    }
    const NavAgent* agent = GlobalProperties::Agent();
    platform::Animator* animator = agent != nullptr ? agent->animator() : nullptr;
    if (animator != nullptr && animator->speed != agent->defaultAnimatorSpeed) {
        animator->speed = agent->defaultAnimatorSpeed;
    }
}
