#pragma once

#include "platform/component.h"

class E1_R5_FuseBoxPuzzle;
class ReverseTimer;

// The acid level of room 5's tube, following the countdown: it starts at the share of the
// countdown already run and rises one unit on every second tick.
class E1_R5_AcidTube : public platform::Component {
public:
    E1_R5_FuseBoxPuzzle* puzzle = nullptr;
    // The acid sprite, the tube's child "Acid"; its local scale's y is the level.
    platform::GameObject* liquid = nullptr;
    float minimumSize = 0;
    float maximumSize = 1;
    platform::Weak<ReverseTimer> timer;
    // Level added per second of the countdown.
    float unit = 0;
    // Level at start.
    float acidHeight = 0;

    // Sizes the level from the countdown and follows its second ticks.
    void OnFirstFrame() override;

private:
    void ReverseTimer_EverySecondTriggered();
};
