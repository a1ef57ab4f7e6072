/*
 * Each frame compares the 2D distance to the target with the radius and drives a latch from it:
 * inside fires once, outside re-arms. A target exactly at the radius counts as inside.
 */
#include "navigation/NavTrigger.h"

void NavTrigger::OnFrame() {
    const platform::GameObject* watched = target.get();
    if (watched == nullptr) {
        return;
    }
    const float d =
        platform::Vec2::Distance(watched->transform().position().xy(), transform().position().xy());
    if (d <= distance) {
        OnTriggered();
    } else {
        OnTargetLost();
    }
}

void NavTrigger::OnTriggered() {
    // With nobody subscribed the latch stays open, so a listener added while the target is already
    // inside still gets the event on the next frame.
    if (Triggered.HasSubscribers() && !triggered) {
        triggered = true;
        Triggered.Raise();
    }
}

void NavTrigger::OnTargetLost() {
    if (hasReset && TargetLost.HasSubscribers()) {
        triggered = false;
        TargetLost.Raise();
    }
}
