#pragma once

#include "base/GlobalProperties.h"
#include "platform/component.h"
#include "platform/geometry.h"

#include <cstdint>
#include <string_view>
#include <vector>

class NavNode;
class NavPath;
class NavPathDetector;

namespace platform {
class Animator;
}

// The player character's walking component, on the object tagged "NavAgent": it walks the
// current path leg by leg, faces each leg, drives the animator's "Speed" and plays the short
// action animations. The graph it walks belongs to the same room and dies with it.
class NavAgent final : public platform::Component {
public:
    using Direction = GlobalProperties::Direction;
    enum class AgentState : std::int32_t { None = 0, Walking = 1, Running = 2, Stopped = 3 };

    // The heading the stop test and the interactions read; SetDirection does not write it.
    Direction direction = Direction::Left;
    float walkSpeed = 2;
    float runSpeed = 3;
    // The path the character is on; the walk does not read it.
    platform::Weak<NavPath> path;
    // The foot detector: an object with a 2D collider that moves with the character.
    platform::Weak<platform::GameObject> navPathDetector;
    // A reference point on the character that room scripts measure distances to.
    platform::Weak<platform::GameObject> collisionTrigger;
    // While false the agent ignores every request and does not move.
    bool isEnabled = true;
    bool isRunning = false;
    // The current path, in stamp order.
    std::vector<NavNode*> pathNodes;
    // Where the current leg starts; after a stop, the node the character was heading for.
    platform::Weak<NavNode> originNode;
    platform::Weak<NavNode> destinationNode;
    // The detector, the point and the node of the last tap.
    platform::Weak<NavPathDetector> desiredDetector;
    platform::Vec2 desiredPosition;
    platform::Weak<NavNode> desiredNode;
    // True while the character walks or runs.
    bool canMove = false;
    // Index in pathNodes of the next node to walk to.
    int destinationNodeIndex = 0;
    // Set once and never changed.
    AgentState state = AgentState::Stopped;
    // The animator's playback speed on the first frame, which others restore.
    float defaultAnimatorSpeed = 1;

    // The animator on the character's object, or null.
    platform::Animator* animator() const;
    // Mirrors the drawing to face the way (Both leaves it); `direction` is not written.
    void SetDirection(Direction newDirection);
    // The node walked to; an absent one is first replaced by the origin node.
    NavNode* DestinationNode();
    // Sets off towards the desired node through `value`, or stops when it is absent. Throws
    // GameError when a walk is asked for without a desired node.
    void SetDestinationNode(NavNode* value);
    // The same, for a caller that has just searched from the origin node to the desired node:
    // the agent walks `found` (that search's nodes in stamp order) instead of searching again.
    void SetDestinationNode(NavNode* value, std::vector<NavNode*> found);
    // Starts or resumes moving, unless disabled.
    void Move();
    // Stops and swaps the origin and destination nodes, even while disabled.
    void Stop();
    // Advances to the next leg of the path.
    void Navigate();
    // Searches the path from the origin to the desired node and sets off; `value` is unused.
    void OnDestinationChanged(NavNode* value);
    // Resets and sets the trigger; throws GameError when the character has no animator.
    void PlayAnimation(std::string_view animationName);
    // Stops, then plays the standing pick-up.
    void PlayAnimation_PickUp_Standing();
    // Stops, then plays the crouching pick-up.
    void PlayAnimation_PickUp_Sit();
    // Stops, then plays the door opening (the standing pick-up's trigger).
    void PlayAnimation_OpenDoor();

    void OnFirstFrame() override;
    // The stop test at the tapped point and one step towards the destination.
    void OnFrame() override;

private:
    bool MaySetOff() const;
    // Walks the nodes of a search in stamp order; none means no way leads to the desired node.
    void FollowPath(std::vector<NavNode*> found);
    void ClickDetector_ScreenClicked(platform::Vec2 clickPosition);
    bool PassedTappedPoint(const NavPathDetector& detector) const;
    void StepTowardsDestination();
    void Face(const NavNode& node);
    void StopAndTrigger(std::string_view trigger);
    void SetSpeedParameter(float speed);
};
