#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/routine.h"

#include <string>

// The game's one countdown, on the object "Timer": it counts down in whole seconds of game
// time, keeps the remaining time as "mm:ss" and raises events at the start, the stop, the
// timeout and chosen intervals.
class ReverseTimer : public platform::Component {
public:
    // The remaining time as shown, for example "04:59".
    std::string timerText;
    // A start has been requested and its first tick is not yet scheduled.
    bool isStarted = false;
    bool isWorking = false;
    int minutes = 5;
    int seconds = 0;
    // MinutesTriggered on every n-th minute roll-over; 0 turns the minute events off.
    int minutesToTrigger = 0;
    // SecondsTriggered on every n-th second tick; 0 turns the second events off.
    int secordsToTrigger = 0;
    int currentMinutes = 0;
    int currentSeconds = 0;
    int secondsPassed = 0;
    int minutesPassed = 0;
    bool timeout = false;

    platform::Event<ReverseTimer> Timeout;
    platform::Event<ReverseTimer> Started;
    platform::Event<ReverseTimer> Stopped;
    platform::Event<ReverseTimer> SecondsTriggered;
    platform::Event<ReverseTimer> MinutesTriggered;
    platform::Event<ReverseTimer> EverySecondTriggered;
    platform::Event<ReverseTimer> EveryMinuteTriggered;

    // Starts a countdown from minutes:seconds; its first tick comes in the next physics step.
    void StartTimer();
    // Stops the countdown; the remaining time and the text stay as they are.
    void StopTimer();

    // Raise the events. Timeout and Stopped only with subscribers, after clearing isWorking; the
    // every-second and every-minute events only while working.
    virtual void OnTimeout();
    virtual void OnStarted();
    virtual void OnStopped();
    virtual void OnSecondsTriggered();
    virtual void OnMinutesTriggered();
    virtual void OnEverySecondTriggered();
    virtual void OnEveryMinuteTriggered();

    void OnFirstFrame() override;
    void OnPhysicsStep() override;

private:
    platform::Routine Tick();
    void CountOneSecond();
    void SecondTicked();
    void MinuteRolledOver();
    // One more step towards the trigger: the every-step event, and the interval event (then a
    // fresh count) when the trigger is reached; nothing while the trigger is off.
    void CountInterval(int& passed, int trigger, void (ReverseTimer::*every)(),
                       void (ReverseTimer::*nth)());
    void FormatText();
};
