#pragma once

#include "platform/component.h"
#include "platform/ui.h"

class ReverseTimer;

// The on-screen display of the countdown, on "Timer" below the game controller's object; a
// time-out outside the acid room ends the game.
class GlobalAcidMachineTimer : public platform::Component {
public:
    platform::Weak<platform::UIText> timerText;
    // Whether the countdown display is shown.
    bool visible = false;
    platform::Weak<ReverseTimer> timer;

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    static void ReverseTimer_Timeout();
};
