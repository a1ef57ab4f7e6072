/*
 * Detects the character at a graph node and moves the walk on. Each physics step tests the foot
 * detector against the node's edges and then the agent's distance; when both fit, CheckEncounter
 * updates the agent and the event is raised. DoRayCast offers the edge test alone to the agent and
 * the path detector, sharing the same cached answer.
 */
#include "navigation/NavNode.h"

#include "base/GlobalProperties.h"
#include "navigation/NavAgent.h"
#include "platform/engine.h"
#include "platform/physics2d.h"

#include <algorithm>

using platform::Collider2D;
using platform::Vec2;

namespace {
Collider2D* FootDetectorCollider(const NavAgent& agent) {
    const platform::GameObject* foot = agent.navPathDetector.get();
    return foot != nullptr ? foot->GetComponent<Collider2D>() : nullptr;
}
} // namespace

Vec2 NavNode::Position() const {
    return transform().position().xy();
}

float NavNode::DistanceTo(Vec2 position) const {
    return Vec2::Distance(Position(), position);
}

bool NavNode::DoRayCast() const {
    const NavAgent* agent = GlobalProperties::Agent();
    const Collider2D* foot = agent != nullptr ? FootDetectorCollider(*agent) : nullptr;
    return foot != nullptr && FootOnAnEdge(*foot);
}

// A ray along each edge, from this node to the neighbour, meets the foot detector: the same
// answer as finding it among all the ray's hits. The answer is a matter of the detector's pose
// and the nodes' positions alone, so the rays are cast again only when one of them has changed.
bool NavNode::FootOnAnEdge(const Collider2D& foot) const {
    EdgeTest& last = lastEdgeTest_;
    const platform::ColliderPose pose = platform::Physics().PoseOf(foot);
    const Vec2 from = Position();
    bool same = last.tested && last.pose == pose && last.from == from;
    std::size_t count = 0;
    // The loop compares and refreshes the stored positions in one pass, so it runs to the end even
    // after a mismatch.
    for (const NavNode* neighbour : nodes) {
        if (neighbour == nullptr) {
            continue;
        }
        const Vec2 to = neighbour->Position();
        if (count < last.to.size()) {
            same = same && last.to[count] == to;
            last.to[count] = to;
        } else {
            same = false;
            last.to.push_back(to);
        }
        ++count;
    }
    // A dropped neighbour also counts as a change: three stored and two present gives 2 against 3,
    // and the resize removes the leftover.
    same = same && count == last.to.size();
    last.to.resize(count);
    if (same) {
        return last.meets;
    }
    last.tested = true;
    last.pose = pose;
    last.from = from;
    last.meets = std::any_of(last.to.begin(), last.to.end(), [&](Vec2 to) {
        const Vec2 towards = to - from;
        return pose.RayHits(from, towards, towards.Length());
    });
    return last.meets;
}

void NavNode::OnPhysicsStep() {
    NavAgent* agent = GlobalProperties::Agent();
    Collider2D* foot = agent != nullptr ? FootDetectorCollider(*agent) : nullptr;
    // A node without neighbours has no edge to be found on, so it never reports an arrival.
    if (foot == nullptr || !FootOnAnEdge(*foot)) {
        return;
    }
    if (DistanceTo(agent->transform().position().xy()) > threshold) {
        return;
    }
    CheckEncounter(*foot);
    CollidedWithNode();
}

void NavNode::CheckEncounter(Collider2D& collision) {
    NavAgent* agent = GlobalProperties::Agent();
    if (agent == nullptr) {
        return;
    }
    const auto index = static_cast<std::size_t>(agent->destinationNodeIndex);
    // Only the node at the agent's current index reacts; the event in OnPhysicsStep is raised for
    // the others too.
    if (agent->destinationNodeIndex < 0 || index >= agent->pathNodes.size() ||
        agent->pathNodes[index] != this) {
        return;
    }
    if (&collision.gameObject() != agent->navPathDetector.get()) {
        return;
    }
    if (isDeadEnd) {
        agent->Stop();
    }
    if (agent->desiredNode.get() == this) {
        agent->originNode = this;
        agent->Stop();
        return;
    }
    // originNode has to be this node before Navigate, which then sees the leg as finished:
    // arriving at index 1 sets out for index 2, or stops if the path ends.
    if (!isDeadEnd) {
        agent->originNode = this;
        agent->Navigate();
    }
}

void NavNode::CollidedWithNode() {
    OnCollidedWithNode.Raise(*this);
}
