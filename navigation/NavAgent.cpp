/*
 * Moves the player character along a list of path nodes, one leg at a time. Setting a destination
 * searches or takes over a path, FollowPath stores it and Navigate picks the leg; OnFrame then
 * takes one step per frame. NavNode's arrival check advances the walk by updating originNode and
 * calling Navigate again, so nodes and agent share originNode, destinationNode and
 * destinationNodeIndex. Stop swaps origin and destination, so code that needs both to name one
 * node has to make them equal before calling it.
 */
#include "navigation/NavAgent.h"

#include "navigation/NavNode.h"
#include "navigation/NavPathDetector.h"
#include "navigation/NavPathFinder.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/error.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

using platform::Vec2;
using platform::Vec3;

platform::Animator* NavAgent::animator() const {
    return gameObject().GetComponent<platform::Animator>();
}

// Taking the absolute value first makes repeated calls harmless: x scale -1 becomes 1 for Right
// and stays 1 on the next call.
void NavAgent::SetDirection(Direction newDirection) {
    Vec3& scale = transform().localScale;
    if (newDirection == Direction::Right) {
        scale.x = std::abs(scale.x);
    } else if (newDirection == Direction::Left) {
        scale.x = -std::abs(scale.x);
    }
}

NavNode* NavAgent::DestinationNode() {
    if (!destinationNode) {
        destinationNode = originNode;
    }
    return destinationNode.get();
}

void NavAgent::SetDestinationNode(NavNode* value) {
    if (value != nullptr) {
        destinationNode = value;
        Move();
        OnDestinationChanged(value);
    } else {
        // Making both nodes equal first cancels the swap in Stop, so the origin survives as the
        // start of the next search.
        destinationNode = originNode;
        Stop();
    }
}

void NavAgent::SetDestinationNode(NavNode* value, std::vector<NavNode*> found) {
    if (value == nullptr) {
        SetDestinationNode(nullptr);
        return;
    }
    destinationNode = value;
    Move();
    if (MaySetOff()) {
        FollowPath(std::move(found));
    }
}

void NavAgent::Move() {
    if (!isEnabled) {
        return;
    }
    canMove = true;
    SetSpeedParameter(isRunning ? 2.0f : 1.0f);
}

// After a stop in mid-leg the node ahead is the origin and the node behind is the destination,
// which NavPathDetector uses to tell the two sides apart. Walking from A to B leaves origin B and
// destination A; a second call in a row swaps them back.
void NavAgent::Stop() {
    canMove = false;
    std::swap(originNode, destinationNode);
    SetSpeedParameter(0);
}

bool NavAgent::MaySetOff() const {
    return isEnabled && originNode && destinationNode;
}

void NavAgent::OnDestinationChanged(NavNode* /*value*/) {
    if (MaySetOff()) {
        FollowPath(NavPathFinder::InStampOrder(
            NavPathFinder::FindPath(nullptr, originNode.get(), desiredNode.get())));
    }
}

void NavAgent::FollowPath(std::vector<NavNode*> found) {
    if (found.empty()) {
        // No way leads there: stand where the character is instead of setting off pathless.
        SetDestinationNode(nullptr);
        return;
    }
    pathNodes = std::move(found);
    destinationNodeIndex = 0;
    Navigate();
}

void NavAgent::Navigate() {
    if (!isEnabled) {
        return;
    }
    const auto count = static_cast<int>(pathNodes.size());
    if (count < 2) {
        destinationNode = originNode;
        Stop();
        return;
    }
    if (destinationNodeIndex >= count) {
        Stop();
        return;
    }
    // With path A, B, C and origin A, index 0 moves to 1 and B is the destination. The index stays
    // on B until arrival, because NavNode::CheckEncounter compares the arriving node with the
    // entry at this index.
    if (pathNodes[destinationNodeIndex] == originNode.get()) {
        // The leg that starts at the origin is behind us.
        ++destinationNodeIndex;
        if (destinationNodeIndex >= count) {
            Stop();
            return;
        }
        destinationNode = pathNodes[destinationNodeIndex];
    } else {
        destinationNode = pathNodes[destinationNodeIndex];
        ++destinationNodeIndex;
    }
    Face(*destinationNode.get());
    Move();
}

void NavAgent::Face(const NavNode& node) {
    const float nodeX = node.Position().x;
    const float ownX = transform().position().x;
    if (nodeX < ownX) {
        direction = Direction::Left;
        SetDirection(Direction::Left);
    } else if (nodeX > ownX) {
        direction = Direction::Right;
        SetDirection(Direction::Right);
    }
}

void NavAgent::PlayAnimation(std::string_view animationName) {
    if (!isEnabled) {
        return;
    }
    platform::Animator* controller = animator();
    // Unlike the pick-up and door methods, which skip the trigger silently, this one treats a
    // missing animator as an error.
    if (controller == nullptr) {
        throw platform::GameError("\"" + gameObject().name + "\" has no animator to play " +
                                  std::string(animationName));
    }
    controller->ResetTrigger(animationName);
    controller->SetTrigger(animationName);
}

void NavAgent::PlayAnimation_PickUp_Standing() {
    StopAndTrigger("Pickup");
}

void NavAgent::PlayAnimation_PickUp_Sit() {
    StopAndTrigger("Pickup_Sit");
}

void NavAgent::PlayAnimation_OpenDoor() {
    StopAndTrigger("Pickup");
}

void NavAgent::StopAndTrigger(std::string_view trigger) {
    if (!isEnabled) {
        return;
    }
    Stop();
    if (platform::Animator* controller = animator()) {
        controller->SetTrigger(trigger);
    }
}

void NavAgent::SetSpeedParameter(float speed) {
    if (platform::Animator* controller = animator()) {
        controller->SetFloat("Speed", speed);
    }
}

void NavAgent::OnFirstFrame() {
    pathNodes.clear();
    desiredPosition = transform().position().xy();
    if (const platform::Animator* controller = animator()) {
        defaultAnimatorSpeed = controller->speed;
    }
    if (ClickDetector* detector = GlobalProperties::ClickDetector()) {
        Listen(detector->ScreenClicked, [this](Vec2 at) { ClickDetector_ScreenClicked(at); });
    }
}

void NavAgent::OnFrame() {
    if (!isEnabled || !canMove) {
        return;
    }
    const NavPathDetector* detector = desiredDetector.get();
    if (detector == nullptr || PassedTappedPoint(*detector)) {
        Stop();
        return;
    }
    if (const platform::Animator* controller = animator();
        controller != nullptr && controller->GetFloat("Speed") == 0) {
        // Something zeroed the walking animation; put it back.
        Move();
    }
    StepTowardsDestination();
}

bool NavAgent::PassedTappedPoint(const NavPathDetector& detector) const {
    const auto firstTwo = detector.FirstTwoNodes();
    if (!firstTwo) {
        return false;
    }
    const auto [first, second] = *firstTwo;
    const bool onFirst = first->DoRayCast();
    const bool onSecond = second->DoRayCast();
    const NavNode* origin = originNode.get();
    // The tapped x counts only on the tapped segment: on an earlier leg the character may already
    // be beyond that x while the route still has to come back to it.
    if (!onFirst || !onSecond || (origin != first && origin != second)) {
        return false;
    }
    const float x = transform().position().x;
    switch (direction) {
    case Direction::Right:
        // Heading right with the tap at x 5, the walk ends on the first frame at 5 or more; a test
        // for an exact match would usually be stepped over.
        return x >= desiredPosition.x;
    case Direction::Left:
        return x <= desiredPosition.x;
    case Direction::Both:
        return false;
    }
    return false;
}

void NavAgent::StepTowardsDestination() {
    const NavNode* target = DestinationNode();
    if (target == nullptr) {
        return;
    }
    const float speed = isRunning ? runSpeed : walkSpeed;
    const float maxStep = speed * static_cast<float>(platform::GameTime().deltaTime());
    const Vec2 from = transform().position().xy();
    const Vec2 to = target->Position();
    const Vec2 towards = to - from;
    const float remaining = towards.Length();
    // The last step lands exactly on the node, which the small arrival threshold needs, and a zero
    // distance never reaches the division. At speed 2 and 0.02 s the step is 0.04, so with 0.1
    // remaining the factor is 0.4.
    const Vec2 next = remaining <= maxStep ? to : from + towards * (maxStep / remaining);
    transform().SetPosition(Vec3(next.x, next.y, 0));
}

// Only the heading changes here, not the mirroring; PassedTappedPoint reads it to know from which
// side the new point is approached.
void NavAgent::ClickDetector_ScreenClicked(Vec2 clickPosition) {
    if (!isEnabled || !canMove) {
        return;
    }
    const float x = transform().position().x;
    if (clickPosition.x < x) {
        direction = Direction::Left;
    } else if (clickPosition.x > x) {
        direction = Direction::Right;
    }
}
