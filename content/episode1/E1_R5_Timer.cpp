/*
 * Plays the clock's sound on each SecondsTriggered of the shared countdown; if there is no
 * countdown on the first frame, nothing is subscribed.
 */
#include "content/episode1/E1_R5_Timer.h"

#include "base/GlobalProperties.h"
#include "presentation/AudioManager.h"
#include "presentation/ReverseTimer.h"

void E1_R5_Timer::OnFirstFrame() {
    if (ReverseTimer* countdown = GlobalProperties::ReverseTimer()) {
        Listen(countdown->SecondsTriggered, [this] { ReverseTimer_SecondsTriggered(); });
    }
}

void E1_R5_Timer::ReverseTimer_SecondsTriggered() {
    AudioManager::PlayIfLoaded(soundName, false);
    startedOnce = true;
}
