#pragma once

#include "platform/ui.h"
#include "presentation/CountdownDisplay.h"

class ReverseTimer;

// The on-screen display of the countdown, on "Timer" below the game controller's object; a
// time-out outside the acid room ends the game.
class GlobalAcidMachineTimer : public CountdownDisplay {
public:
    platform::Weak<platform::UIText> timerText;
    platform::Weak<ReverseTimer> timer;

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    static void ReverseTimer_Timeout();
};
