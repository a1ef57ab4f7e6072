/*
 * Sets the acid level from the countdown's elapsed share, then raises it by a fixed unit on each
 * second's event. Without a countdown it neither touches the level nor subscribes.
 */
#include "content/episode1/E1_R5_AcidTube.h"

#include "base/GlobalProperties.h"
#include "presentation/ReverseTimer.h"

void E1_R5_AcidTube::OnFirstFrame() {
    ReverseTimer* countdown = GlobalProperties::ReverseTimer();
    timer = countdown;
    if (countdown == nullptr) {
        return;
    }
    const int total = countdown->minutes * 60 + countdown->seconds;
    // A countdown of no length leaves the level where it is rather than dividing by zero.
    unit = total > 0 ? (maximumSize - minimumSize) / static_cast<float>(total) : 0;
    // With sizes 0 to 1 and a 2:00 countdown standing at 1:30, unit is 1/120 and 120 - 60 - 30 =
    // 30 seconds have run, so the level is 0.25.
    acidHeight = unit * static_cast<float>(total - countdown->currentMinutes * 60 -
                                           countdown->currentSeconds);
    if (liquid != nullptr) {
        liquid->transform().localScale.y = acidHeight;
    }
    Listen(countdown->EverySecondTriggered, [this] { ReverseTimer_EverySecondTriggered(); });
}

void E1_R5_AcidTube::ReverseTimer_EverySecondTriggered() {
    if (liquid != nullptr) {
        liquid->transform().localScale.y += unit;
    }
}
