#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/geometry.h"
#include "platform/routine.h"

class DoorInteraction;
class NavAgent;
class NavNode;
class UseItem;

namespace platform {
class Animator;
}

// The drive with the car keys: the character walks to the van and climbs in, the van drives to
// its new spot, the character gets out and walks aside, and the trap door under the van opens.
// Input stays locked and the character's agent still from the keys' use to the end.
class CarKeysInteractionManager : public platform::Component {
public:
    // The car keys used on the van: the use on this component's object.
    UseItem* useCarKeys = nullptr;
    // The van's animator: bools "Drive" and "End", trigger "DriveIdle".
    platform::Animator* vanAnimator = nullptr;
    bool moveToPosition = false;
    // The first walk target.
    NavNode* node = nullptr;
    // The van's door: the second walk target.
    platform::GameObject* position = nullptr;
    // Where the drive ends.
    platform::GameObject* vanPosition = nullptr;
    // Units per second.
    float vanSpeed = 2;
    // Where the character gets out, and the two points it then walks to.
    platform::GameObject* playerStartPos = nullptr;
    platform::GameObject* playerFinalPos1 = nullptr;
    platform::GameObject* playerFinalPos2 = nullptr;
    // What the camera follows during the drive.
    platform::GameObject* cameraTarget = nullptr;
    DoorInteraction* trapDoor = nullptr;
    bool isCarKeysUsed = false;
    bool isInNodePos = false;
    // Never set.
    bool isAtCarDoor = false;
    bool drive = false;
    bool isVanOff = false;
    bool isInFinalPosition1 = false;
    // The character's local scale on the first frame.
    platform::Vec3 playerScale = platform::Vec3::One();
    // Raised once the drive has ended.
    platform::Event<CarKeysInteractionManager> OnAnimationComplete;

    void OnFirstFrame() override;
    // Runs the first phase of the drive whose flag is set.
    void OnFrame() override;
    // Holds the lock through the routines' step, which may have released it.
    void OnEndOfFrame() override;

protected:
    // Raises OnAnimationComplete.
    virtual void AnimationComplete() { OnAnimationComplete.Raise(); }

private:
    void UseCarKeys_OnAfterItemUsed();
    void WalkToNode(NavAgent& agent, float x);
    void WalkToCarDoor(NavAgent& agent, float x);
    void DriveVan(NavAgent& agent);
    void WalkToFirstFinalPosition(NavAgent& agent, float x);
    void WalkToSecondFinalPosition(NavAgent& agent, float x);
    void EndDrive(NavAgent& agent);
    void Walk(NavAgent& agent, platform::Vec2 target) const;
    void FaceAndWalk(NavAgent& agent, float x, const platform::GameObject& target) const;
    static void SetSpeed(NavAgent& agent, float speed);
    // The main camera's follow takes the target.
    static void FollowWithCamera(platform::GameObject* target);
    void ReportDrive(const char* what) const;
    platform::Routine Mount();
    platform::Routine DriveEnd();

    bool mounting_ = false;
    bool driveEnding_ = false;
};
