/*
 * Plays the entry cut-scene in stages spread over several frames. The trigger locks input and
 * starts EntryRoutine, which empties the tube, waits two seconds and sets canMove; OnFrame then
 * moves the character itself until it is near the destination, and Arrive starts the countdown and
 * gives control back. The global CountdownTriggered state keeps the scene from starting twice, and
 * OnDestroyed takes it back if the run was never finished.
 */
#include "content/episode1/E1_R5_TimerTrigger.h"

#include "base/GlobalProperties.h"
#include "base/InputLock.h"
#include "content/episode1/E1_R5_AcidTube.h"
#include "content/episode1/EpisodeLines.h"
#include "content/episode1/GlobalAcidMachineTimer.h"
#include "content/episode1/GlobalStates.h"
#include "content/rooms/RoomCompanions.h"
#include "content/rooms/RoomScript.h"
#include "core/GameController.h"
#include "navigation/NavAgent.h"
#include "navigation/NavTrigger.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "presentation/ReverseTimer.h"

namespace {
constexpr double kRunDelaySeconds = 2;

bool CountdownRunning() {
    const ReverseTimer* countdown = GlobalProperties::ReverseTimer();
    return countdown != nullptr && countdown->isWorking;
}
} // namespace

void E1_R5_TimerTrigger::OnFirstFrame() {
    trigger = gameObject().GetComponent<NavTrigger>();
    if (trigger != nullptr) {
        Listen(trigger->Triggered, [this] { Trigger_Triggered(); });
    }
}

void E1_R5_TimerTrigger::Trigger_Triggered() {
    if (CountdownRunning() || IsGlobalStateSet(GlobalState::CountdownTriggered)) {
        return;
    }
    // Set at once rather than on arrival, so a second trigger during the wait or the run is turned
    // away by the test above.
    SetGlobalState(GlobalState::CountdownTriggered, true);
    SetInputLocked(true);
    cutSceneUnderWay_ = true;
    AnimatePlayer();
}

// A walk begun before the trigger can still carry the character out through a door while the
// cut-scene waits; the room then goes before the countdown starts, so the next entry plays it.
void E1_R5_TimerTrigger::OnDestroyed() {
    if (!cutSceneUnderWay_) {
        return;
    }
    if (RoomState* triggered = RoomScript::GlobalState(GlobalState::CountdownTriggered)) {
        triggered->IsChanged = false;
    }
}

void E1_R5_TimerTrigger::AnimatePlayer() {
    StartRoutine(EntryRoutine());
}

platform::Routine E1_R5_TimerTrigger::EntryRoutine() {
    if (acidTube != nullptr) {
        if (platform::Transform* acid = acidTube->transform().Find("Acid")) {
            const platform::Vec3 tube = acidTube->transform().localScale;
            // Zero height empties the tube, while x and z take the tube's own scale.
            acid->localScale = {tube.x, 0, tube.z};
        }
    }
    if (GameController* controller = GlobalProperties::GameController()) {
        controller->StartCutScene();
    }
    co_await platform::WaitSeconds{kRunDelaySeconds};
    canMove = true;
}

void E1_R5_TimerTrigger::OnFrame() {
    const GameController* controller = GlobalProperties::GameController();
    NavAgent* agent = GlobalProperties::Agent();
    // An open dialog box only pauses the run; canMove stays set and the run goes on once the box
    // closes.
    if (!canMove || agent == nullptr || (controller != nullptr && controller->IsDialogBoxOpen()) ||
        CountdownRunning()) {
        return;
    }
    // The position is written directly below, so the agent stays off during the run; Arrive
    // switches it on again.
    agent->isEnabled = false;
    if (platform::Animator* animator = agent->animator()) {
        animator->SetFloat("Speed", 2);
    }
    platform::Transform& character = agent->transform();
    // Units for this frame: a runSpeed of 4 and a frame of 0.02 s give 0.08. A frame without time
    // moves nothing.
    const float step = agent->runSpeed * static_cast<float>(platform::GameTime().deltaTime());
    const platform::Vec2 next =
        platform::Vec2::MoveTowards(character.position().xy(), destination, step);
    character.SetPosition(platform::Vec3(next));
    // With the default distance of 1, the run ends up to one unit short of the destination.
    if (platform::Vec2::Distance(next, destination) <= distance) {
        Arrive();
    }
}

void E1_R5_TimerTrigger::Arrive() {
    GameController* controller = GlobalProperties::GameController();
    if (ReverseTimer* countdown = GlobalProperties::ReverseTimer()) {
        countdown->StartTimer();
        if (auto* display = countdown->gameObject().GetComponent<GlobalAcidMachineTimer>()) {
            display->visible = true;
        }
    }
    SayLines({{1, "If the time runs out, my body will be dissolved.",
               "اگه زمان تموم بشه بدنم با اسید از بین می ره!", 4, "EL"},
              {2, "I must stop the device.", "باید دستگاه رو از کار بندازم!", 3, "EL"}});
    // Stops OnFrame from arriving again, even when there is no countdown to make CountdownRunning
    // true. Clearing the second flag makes OnDestroyed keep the global state.
    canMove = false;
    cutSceneUnderWay_ = false;
    if (controller != nullptr) {
        controller->EndCutScene();
    }
    // Not null here: OnFrame, the caller, has already returned if there is no agent.
    NavAgent* agent = GlobalProperties::Agent();
    // The run carried the character off the nodes its agent last walked between.
    PlaceBetweenNearestNodes(*agent);
    agent->Stop();
    SetInputLocked(false);
    agent->isEnabled = true;
}
