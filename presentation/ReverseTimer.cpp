/*
 * Counts down through a chain of one-second routines. StartTimer only sets flags; the next physics
 * step launches Tick, which counts, refreshes the text, waits, and launches its successor while
 * isWorking holds. Clearing isWorking therefore ends the chain at the end of the current wait, not
 * at once.
 */
#include "presentation/ReverseTimer.h"

namespace {
constexpr double kTickSeconds = 1;

std::string TwoDigits(int value) {
    return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}
} // namespace

void ReverseTimer::OnFirstFrame() {
    currentMinutes = minutes;
    currentSeconds = seconds;
    FormatText();
}

void ReverseTimer::StartTimer() {
    currentMinutes = minutes;
    currentSeconds = seconds;
    FormatText();
    timeout = false;
    isStarted = true;
    isWorking = true;
    OnStarted();
}

void ReverseTimer::StopTimer() {
    isWorking = false;
    OnStopped();
}

void ReverseTimer::OnPhysicsStep() {
    if (isWorking && !timeout && isStarted) {
        StartRoutine(Tick());
        // Clearing the request keeps later physics steps from launching a second chain for the
        // same start.
        isStarted = false;
    }
}

platform::Routine ReverseTimer::Tick() {
    // Counting comes before the wait, so a start at 05:00 turns to 04:59 on the first tick.
    CountOneSecond();
    FormatText();
    co_await platform::WaitSeconds{kTickSeconds};
    if (isWorking) {
        StartRoutine(Tick());
    }
}

// A negative second count is left as it is; only the text is refreshed.
void ReverseTimer::CountOneSecond() {
    if (currentSeconds > 0) {
        --currentSeconds;
        SecondTicked();
    } else if (currentSeconds == 0 && currentMinutes <= 0) {
        // Reached by the tick after the one that showed 00:00, so that text stays up for a full
        // second before the timeout.
        timeout = true;
        OnTimeout();
    } else if (currentSeconds == 0) {
        // The roll-over uses up a second itself: 02:00 becomes 01:59.
        --currentMinutes;
        currentSeconds = 59;
        MinuteRolledOver();
    }
}

void ReverseTimer::SecondTicked() {
    CountInterval(secondsPassed, secordsToTrigger, &ReverseTimer::OnEverySecondTriggered,
                  &ReverseTimer::OnSecondsTriggered);
}

void ReverseTimer::MinuteRolledOver() {
    CountInterval(minutesPassed, minutesToTrigger, &ReverseTimer::OnEveryMinuteTriggered,
                  &ReverseTimer::OnMinutesTriggered);
}

void ReverseTimer::CountInterval(int& passed, int trigger, void (ReverseTimer::*every)(),
                                 void (ReverseTimer::*nth)()) {
    if (trigger <= 0) {
        return;
    }
    // With a trigger of 3 the interval event comes on steps 3, 6 and 9, each time after the
    // every-step event. The calls through member pointers still reach overrides, as the handlers
    // are virtual.
    ++passed;
    (this->*every)();
    if (passed == trigger) {
        (this->*nth)();
        passed = 0;
    }
}

void ReverseTimer::FormatText() {
    timerText = TwoDigits(currentMinutes) + ":" + TwoDigits(currentSeconds);
}

void ReverseTimer::OnTimeout() {
    if (Timeout.HasSubscribers()) {
        isWorking = false;
        Timeout.Raise();
    }
}

void ReverseTimer::OnStarted() {
    Started.Raise();
}

void ReverseTimer::OnStopped() {
    if (Stopped.HasSubscribers()) {
        isWorking = false;
        Stopped.Raise();
    }
}

void ReverseTimer::OnSecondsTriggered() {
    SecondsTriggered.Raise();
}

void ReverseTimer::OnMinutesTriggered() {
    MinutesTriggered.Raise();
}

void ReverseTimer::OnEverySecondTriggered() {
    if (isWorking) {
        EverySecondTriggered.Raise();
    }
}

void ReverseTimer::OnEveryMinuteTriggered() {
    if (isWorking) {
        EveryMinuteTriggered.Raise();
    }
}
