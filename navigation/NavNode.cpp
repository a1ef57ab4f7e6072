#include "navigation/NavNode.h"

#include "core/base/GlobalProperties.h"
#include "navigation/NavAgent.h"
#include "platform/engine.h"
#include "platform/physics2d.h"

using platform::Collider2D;
using platform::Vec2;

namespace {
Collider2D* FootDetectorCollider(const NavAgent& agent) {
    const platform::GameObject* foot = agent.navPathDetector.get();
    return foot != nullptr ? foot->GetComponent<Collider2D>() : nullptr;
}

bool RayMeets(Vec2 from, Vec2 to, const Collider2D& target) {
    // Equal to finding the target among all the ray's hits, without collecting them.
    const Vec2 towards = to - from;
    return platform::Physics().RaycastHits(target, from, towards, towards.Length());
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
    if (foot == nullptr) {
        return false;
    }
    bool onAnEdge = false;
    for (const NavNode* neighbour : nodes) {
        if (neighbour != nullptr && RayMeets(Position(), neighbour->Position(), *foot)) {
            onAnEdge = true;
        }
    }
    return onAnEdge;
}

void NavNode::OnPhysicsStep() {
    NavAgent* agent = GlobalProperties::Agent();
    if (agent == nullptr || !DoRayCast()) {
        return;
    }
    if (DistanceTo(agent->transform().position().xy()) > threshold) {
        return;
    }
    // DoRayCast found the foot detector, so its collider exists.
    CheckEncounter(*FootDetectorCollider(*agent));
    CollidedWithNode();
}

void NavNode::CheckEncounter(Collider2D& collision) {
    NavAgent* agent = GlobalProperties::Agent();
    if (agent == nullptr) {
        return;
    }
    const auto index = static_cast<std::size_t>(agent->destinationNodeIndex);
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
    if (!isDeadEnd) {
        agent->originNode = this;
        agent->Navigate();
    }
}

void NavNode::CollidedWithNode() {
    OnCollidedWithNode.Raise(*this);
}
