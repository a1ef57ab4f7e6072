/*
 * Both foot events lead to the same sound, requested by name without looping arguments of their
 * own.
 */
#include "navigation/PlayerFootsteps.h"

#include "base/GlobalProperties.h"
#include "presentation/AudioManager.h"

namespace {
void PlayFootstep() {
    AudioManager::PlayIfLoaded("FX_Footstep", false);
}
} // namespace

void PlayerFootsteps::footlefttouchfloor() {
    PlayFootstep();
}

void PlayerFootsteps::footrighttouchfloor() {
    PlayFootstep();
}

bool PlayerFootsteps::ReceiveAnimationEvent(std::string_view functionName) {
    // When no component on the object accepts an event, Animator::CallEvent logs it, so a clip's
    // event names have to match these strings.
    return platform::CallAnimationEvent(
        *this, functionName,
        {{"footlefttouchfloor", &PlayerFootsteps::footlefttouchfloor},
         {"footrighttouchfloor", &PlayerFootsteps::footrighttouchfloor}});
}
