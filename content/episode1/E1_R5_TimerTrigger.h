#pragma once

#include "platform/component.h"
#include "platform/geometry.h"
#include "platform/routine.h"

class E1_R5_AcidTube;
class NavTrigger;

// Room 5's entry cut-scene, once per game: when the character first comes near, it empties the
// tube, runs the character to a marked spot, starts the countdown and has the character say
// that the device must be stopped.
class E1_R5_TimerTrigger : public platform::Component {
public:
    // Where the character runs to, in world coordinates.
    platform::Vec2 destination;
    // Arrival radius.
    float distance = 1;
    NavTrigger* trigger = nullptr;
    // The run is under way.
    bool canMove = false;
    E1_R5_AcidTube* acidTube = nullptr;

    // Starts the entry routine without the trigger's checks.
    void AnimatePlayer();

    void OnFirstFrame() override;
    // Runs the character to the spot, then starts the countdown.
    void OnFrame() override;
    // Forgets the trigger when the room goes before the countdown started.
    void OnDestroyed() override;

private:
    void Trigger_Triggered();
    platform::Routine EntryRoutine();
    void Arrive();

    // From the trigger until the countdown starts.
    bool cutSceneUnderWay_ = false;
};
