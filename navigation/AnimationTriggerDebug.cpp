/*
 * Resets the agent's animator to its default speed in every frame in which input is unlocked; a
 * different speed lasts only while the lock holds.
 */
#include "navigation/AnimationTriggerDebug.h"

#include "base/GlobalProperties.h"
#include "base/InputLock.h"
#include "navigation/NavAgent.h"
#include "platform/animation.h"

void AnimationTriggerDebug::OnFrame() {
    if (IsInputLocked()) {
        return;
    }
    const NavAgent* agent = GlobalProperties::Agent();
    platform::Animator* animator = agent != nullptr ? agent->animator() : nullptr;
    if (animator != nullptr && animator->speed != agent->defaultAnimatorSpeed) {
        animator->speed = agent->defaultAnimatorSpeed;
    }
}
