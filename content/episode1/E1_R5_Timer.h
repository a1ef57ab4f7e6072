#pragma once

#include "platform/component.h"

#include <string>

// Room 5's clock: it ticks with the countdown's second events. The countdown's time shows only
// on the shared display, so it is never on screen twice.
class E1_R5_Timer : public platform::Component {
public:
    std::string soundName;
    // A tick has been played.
    bool startedOnce = false;

    void OnFirstFrame() override;

private:
    void ReverseTimer_SecondsTriggered();
};
