/*
 * Plays the van drive as a chain of phases: walk to a node, walk to the car door, mount, drive,
 * then walk through two final positions. Boolean fields name the current phase and OnFrame runs
 * one of them per frame, while two routines, Mount and DriveEnd, switch phases after timed waits.
 * Using the car keys starts the chain, locking input and disabling the agent; EndDrive undoes
 * both. The agent, van and marker objects are moved directly by position, not by the agent's
 * navigation.
 */
#include "content/episode1/CarKeysInteractionManager.h"

#include "base/GlobalProperties.h"
#include "base/InputLock.h"
#include "content/rooms/RoomCompanions.h"
#include "core/GameController.h"
#include "interaction/DoorInteraction.h"
#include "interaction/UseItem.h"
#include "navigation/CameraFollow.h"
#include "navigation/NavAgent.h"
#include "navigation/NavNode.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/render.h"

#include <vector>

using platform::Vec2;
using platform::Vec3;

namespace {

// Mounting takes the climb and start times together, 3.2 seconds. The park time is waited twice,
// so the van stands for 2 seconds before the character walks off.
constexpr double kClimbSeconds = 1;
constexpr double kStartSeconds = 2.2;
constexpr double kParkSeconds = 1;

float FrameTime() {
    return static_cast<float>(platform::GameTime().deltaTime());
}

// One step from the object towards the target, never past it.
void StepTowards(platform::Transform& moved, Vec2 target, float maxStep) {
    const Vec3 from = moved.position();
    const Vec2 towards = target - from.xy();
    const float remaining = towards.Length();
    // A step from (0, 0) towards (3, 4) has 5 to go; with maxStep 1 it lands on (0.6, 0.8). When
    // the rest fits in one step the exact target is taken, which lets the arrival tests succeed on
    // equality and avoids dividing by zero at the target.
    const Vec2 next = remaining <= maxStep ? target : from.xy() + towards * (maxStep / remaining);
    moved.SetPosition(Vec3(next.x, next.y, from.z));
}

} // namespace

void CarKeysInteractionManager::OnFirstFrame() {
    if (const NavAgent* agent = GlobalProperties::Agent()) {
        // Kept because Mount hides the character by setting its scale to zero; the walks after the
        // drive restore this value.
        playerScale = agent->transform().localScale;
    }
    useCarKeys = gameObject().GetComponent<UseItem>();
    if (useCarKeys != nullptr) {
        Listen(useCarKeys->OnAfterItemUsed, [this] { UseCarKeys_OnAfterItemUsed(); });
    }
    if (node != nullptr) {
        Listen(node->OnCollidedWithNode, [](NavNode&) {});
    }
}

void CarKeysInteractionManager::UseCarKeys_OnAfterItemUsed() {
    NavAgent* agent = GlobalProperties::Agent();
    // Without an agent nothing is locked and no cutscene starts, since no phase could run to end
    // them.
    if (agent == nullptr) {
        return;
    }
    agent->Stop();
    SetInputLocked(true);
    if (GameController* controller = GlobalProperties::GameController()) {
        controller->StartCutScene();
    }
    moveToPosition = true;
    isCarKeysUsed = true;
    // The drive walks the character itself; taps and nodes must not set it walking meanwhile.
    agent->isEnabled = false;
    SetSpeed(*agent, 1);
    useCarKeys->IsEnabled = false;
}

void CarKeysInteractionManager::OnFrame() {
    NavAgent* agent = GlobalProperties::Agent();
    if (agent == nullptr) {
        return;
    }
    // Read before the phase moves anything, so the walking phases notice their arrival on the
    // frame after the step that reached the target.
    const float x = agent->transform().position().x;
    if (moveToPosition) {
        WalkToNode(*agent, x);
    } else if (isInNodePos) {
        WalkToCarDoor(*agent, x);
    } else if (drive) {
        DriveVan(*agent);
    } else if (isVanOff) {
        WalkToFirstFinalPosition(*agent, x);
    } else if (isInFinalPosition1) {
        WalkToSecondFinalPosition(*agent, x);
    }
}

void CarKeysInteractionManager::OnEndOfFrame() {
    if (isCarKeysUsed) {
        // Repeated on every frame of the sequence, so an unlock made by other code during a frame
        // does not outlast it.
        SetInputLocked(true);
    }
}

void CarKeysInteractionManager::Walk(NavAgent& agent, Vec2 target) const {
    StepTowards(agent.transform(), target, agent.walkSpeed * FrameTime());
}

void CarKeysInteractionManager::FaceAndWalk(NavAgent& agent, float x,
                                            const platform::GameObject& target) const {
    const Vec2 to = target.transform().position().xy();
    // At equal x the character keeps the direction it already had.
    if (x < to.x) {
        agent.SetDirection(NavAgent::Direction::Right);
    } else if (x > to.x) {
        agent.SetDirection(NavAgent::Direction::Left);
    }
    Walk(agent, to);
}

void CarKeysInteractionManager::SetSpeed(NavAgent& agent, float speed) {
    if (platform::Animator* animator = agent.animator()) {
        animator->SetFloat("Speed", speed);
    }
}

void CarKeysInteractionManager::WalkToNode(NavAgent& agent, float x) {
    FaceAndWalk(agent, x, node->gameObject());
    // This walk is meant to go right. A character that starts at or beyond the node's x finishes
    // the phase on its first frame.
    if (x >= node->Position().x) {
        moveToPosition = false;
        isInNodePos = true;
        SetSpeed(agent, 1);
    }
}

void CarKeysInteractionManager::WalkToCarDoor(NavAgent& agent, float x) {
    agent.SetDirection(NavAgent::Direction::Left);
    Walk(agent, position->transform().position().xy());
    if (x <= position->transform().position().x) {
        SetSpeed(agent, 0);
        FollowWithCamera(cameraTarget);
        // The phase flag stays set until Mount finishes, so this branch is reached on every frame
        // of the wait; mounting_ keeps it to one routine.
        if (!mounting_) {
            mounting_ = true;
            StartRoutine(Mount());
        }
    }
}

platform::Routine CarKeysInteractionManager::Mount() {
    co_await platform::WaitSeconds{kClimbSeconds};
    if (NavAgent* climbing = GlobalProperties::Agent()) {
        // Only made invisible: the object stays active and can still be moved while the van
        // drives.
        climbing->transform().localScale = Vec3::Zero();
    }
    vanAnimator->SetTrigger("DriveIdle");
    co_await platform::WaitSeconds{kStartSeconds};
    // The two flags change together, so OnFrame goes from the door phase straight to driving with
    // no idle frame between them.
    isInNodePos = false;
    drive = true;
    ReportDrive("drives off");
}

void CarKeysInteractionManager::DriveVan(NavAgent& agent) {
    vanAnimator->SetBool("Drive", true);
    platform::Transform& van = vanAnimator->transform();
    const float vanX = van.position().x;
    StepTowards(van, vanPosition->transform().position().xy(), vanSpeed * FrameTime());
    if (vanX >= vanPosition->transform().position().x) {
        // The drive flag outlives the arrival by the two parking waits, so this branch repeats;
        // driveEnding_ lets DriveEnd start once.
        if (!driveEnding_) {
            driveEnding_ = true;
            StartRoutine(DriveEnd());
        }
        FollowWithCamera(&agent.gameObject());
        const Vec3 out = playerStartPos->transform().position();
        // Puts the still invisible character at its exit point, keeping its own z. It becomes
        // visible in the next phase, when its scale is restored.
        agent.transform().SetPosition({out.x, out.y, agent.transform().position().z});
        vanAnimator->SetBool("Drive", false);
    }
}

platform::Routine CarKeysInteractionManager::DriveEnd() {
    co_await platform::WaitSeconds{kParkSeconds};
    vanAnimator->SetBool("Drive", false);
    vanAnimator->SetBool("End", true);
    co_await platform::WaitSeconds{kParkSeconds};
    drive = false;
    // Hands over to the walk away from the van; until now OnFrame kept calling DriveVan.
    isVanOff = true;
    ReportDrive("parked");
}

void CarKeysInteractionManager::WalkToFirstFinalPosition(NavAgent& agent, float x) {
    SetSpeed(agent, 1);
    agent.transform().localScale = playerScale;
    FaceAndWalk(agent, x, *playerFinalPos1);
    // The mirror of the node test: these last walks go left, so arrival means x has come down to
    // the marker's x.
    if (x <= playerFinalPos1->transform().position().x) {
        isVanOff = false;
        isInFinalPosition1 = true;
    }
}

void CarKeysInteractionManager::WalkToSecondFinalPosition(NavAgent& agent, float x) {
    SetSpeed(agent, 1);
    agent.transform().localScale = playerScale;
    FaceAndWalk(agent, x, *playerFinalPos2);
    if (x <= playerFinalPos2->transform().position().x) {
        EndDrive(agent);
    }
}

void CarKeysInteractionManager::EndDrive(NavAgent& agent) {
    isVanOff = false;
    agent.isEnabled = true;
    // The drive carried the character off the nodes its agent last walked between.
    PlaceBetweenNearestNodes(agent);
    agent.Stop();
    agent.canMove = false;
    if (GameController* controller = GlobalProperties::GameController()) {
        controller->EndCutScene();
    }
    SetInputLocked(false);
    // Must be cleared along with the unlock above, or OnEndOfFrame would lock input again in this
    // same frame.
    isCarKeysUsed = false;
    isInFinalPosition1 = false;
    if (trapDoor != nullptr) {
        trapDoor->IsEnabled = true;
    }
    AnimationComplete();
}

void CarKeysInteractionManager::FollowWithCamera(platform::GameObject* target) {
    const platform::Camera* camera = platform::Camera::main();
    auto* follow = camera != nullptr ? camera->gameObject().GetComponent<CameraFollow>() : nullptr;
    // A null target leaves the camera following whatever it followed before.
    if (follow != nullptr && target != nullptr) {
        follow->target = target;
    }
}

void CarKeysInteractionManager::ReportDrive(const char* what) const {
    Interaction::ReportStory("van", std::string(what));
}
