#pragma once

#include "platform/component.h"
#include "platform/event.h"

// Raises Triggered when the target comes within `distance` of this object, once until it is
// re-armed by the target moving away again.
class NavTrigger : public platform::Component {
public:
    platform::Weak<platform::GameObject> target;
    float distance = 1;
    bool hasReset = true;
    bool triggered = false;
    platform::Event<NavTrigger> Triggered;
    // Raised on every frame the target stays outside `distance`, while re-arming is allowed.
    platform::Event<NavTrigger> TargetLost;

    // Compares the target's 2D distance with the radius.
    void OnFrame() override;

protected:
    // Fires once when someone listens and the trigger is armed.
    virtual void OnTriggered();
    // Re-arms and reports the loss when re-arming is allowed and someone listens.
    virtual void OnTargetLost();
};
