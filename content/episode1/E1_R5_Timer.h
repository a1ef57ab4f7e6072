#pragma once

#include "platform/component.h"

#include <string>

// Room 5's clock, on a text element: it shows the countdown and ticks with its second events.
class E1_R5_Timer : public platform::Component {
public:
    std::string soundName;
    // A tick has been played.
    bool startedOnce = false;

    void OnFirstFrame() override;
    // Copies the countdown's text into the element.
    void OnFrame() override;

private:
    void ReverseTimer_SecondsTriggered();
};
