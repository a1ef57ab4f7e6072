/*
 * Turns a tap on a path area into a walk of the agent. The click handler records the tapped point,
 * picks the two listed nodes nearest to it, lets PlanWalk choose a route and passes that to
 * StartWalk, which sets the agent's nodes and starts it. The double-click handlers only switch
 * running on or off. Planning reads the origin and destination that NavAgent::Stop swaps, so it
 * depends on what they mean after a stop.
 */
#include "navigation/NavPathDetector.h"

#include "base/GlobalProperties.h"
#include "base/InputLock.h"
#include "navigation/NavAgent.h"
#include "navigation/NavNode.h"
#include "navigation/NavPathFinder.h"
#include "platform/error.h"

#include <algorithm>
#include <iterator>

using platform::Vec2;

namespace {
bool Holds(const std::vector<NavNode*>& list, const NavNode* node) {
    return node != nullptr && std::find(list.begin(), list.end(), node) != list.end();
}

} // namespace

void NavPathDetector::OnFirstFrame() {
    ClickDetector* detector = GlobalProperties::ClickDetector();
    if (detector == nullptr) {
        return;
    }
    Listen(detector->GameObjectClicked, [this](const ClickDetector::ClickList& clickData, Vec2 at) {
        ClickDetector_GameObjectClicked(clickData, at);
    });
    Listen(detector->DoubleClick, [this](Vec2 at) { ClickDetector_DoubleClick(at); });
    Listen(detector->DoubleClickMissed, [this](Vec2 at) { ClickDetector_DoubleClickMissed(at); });
}

void NavPathDetector::ClickDetector_DoubleClick(Vec2 /*position*/) {
    if (NavAgent* agent = GlobalProperties::Agent()) {
        agent->isRunning = true;
    }
}

void NavPathDetector::ClickDetector_DoubleClickMissed(Vec2 /*position*/) {
    // A missed double click does not slow a character that is still moving.
    if (NavAgent* agent = GlobalProperties::Agent(); agent != nullptr && !agent->canMove) {
        agent->isRunning = false;
    }
}

void NavPathDetector::ClickDetector_GameObjectClicked(const ClickDetector::ClickList& clickData,
                                                      Vec2 worldClickPosition) {
    NavAgent* agent = GlobalProperties::Agent();
    if (IsInputLocked() || agent == nullptr) {
        return;
    }
    // Stored before the hit test, so a tap elsewhere also moves the point that the agent's stop
    // test compares with.
    agent->desiredPosition = worldClickPosition;
    if (!IsFirstDetectorHit(clickData)) {
        return;
    }
    const std::vector<NavNode*> near = NearestTwo(worldClickPosition);
    agent->desiredDetector = this;
    StartWalk(*agent, PlanWalk(*agent, near, worldClickPosition));
}

NavPathDetector::WalkPlan
NavPathDetector::PlanWalk(NavAgent& agent, const std::vector<NavNode*>& near, Vec2 point) const {
    if (NavNode* ahead = TapBehindOnSegment(agent, near, point)) {
        return {ahead, nullptr, ahead, nullptr, {}};
    }
    if (near.size() < 2) {
        throw platform::GameError("path detector \"" + gameObject().name +
                                  "\" lists fewer than two nodes");
    }
    NavNode* origin = agent.originNode.get();
    const auto p1 = NavPathFinder::FindPath(nullptr, origin, near[0]);
    const bool p1Reached = !p1.empty() && p1.back() == near[0];
    // Read before the second search stamps the nodes they share.
    std::vector<NavNode*> p1InStampOrder;
    if (p1Reached) {
        p1InStampOrder = NavPathFinder::InStampOrder(p1);
    }
    const auto p2 = NavPathFinder::FindPath(nullptr, origin, near[1]);
    // The longer route wins, a tie going to the nearer node: with 3 nodes to one and 4 to the
    // other, the 4-node route is walked, and the agent's stop test can end it at the tapped point.
    const bool takeSecond = p1.size() < p2.size();
    const auto& p = takeSecond ? p2 : p1;
    if (p.empty()) {
        throw platform::GameError(origin == nullptr ? "the agent has no origin node to walk from"
                                                    : "no way leads from the character to \"" +
                                                          gameObject().name + "\"");
    }
    WalkPlan plan{p.front(), p.size() > 1 ? p[1] : nullptr, p.back(), nullptr, {}};
    // Only a route that ends at the node searched for is kept for reuse; otherwise the agent
    // searches again.
    if (takeSecond ? p2.back() == near[1] : p1Reached) {
        plan.searchedFrom = origin;
        plan.found = takeSecond ? NavPathFinder::InStampOrder(p2) : std::move(p1InStampOrder);
    }
    return plan;
}

void NavPathDetector::StartWalk(NavAgent& agent, WalkPlan plan) {
    const bool a = plan.first->DoRayCast();
    const bool b =
        plan.second != nullptr ? plan.second->DoRayCast() : agent.DestinationNode()->DoRayCast();
    if (!(a && b) || plan.second == nullptr) {
        // Not on the first leg of the plan: search from the destination node instead, heading
        // for the origin node first.
        plan.first = agent.originNode.get();
        // plan.first took the old origin just above, so this overwrite has to come second.
        agent.originNode = agent.DestinationNode();
    }
    // The agent's own search reads desiredNode, so it is set before SetDestinationNode.
    agent.desiredNode = plan.dest;
    if (plan.searchedFrom != nullptr && agent.originNode.get() == plan.searchedFrom) {
        // The agent's search would be the plan's own, step for step.
        agent.SetDestinationNode(plan.first, std::move(plan.found));
    } else {
        agent.SetDestinationNode(plan.first);
    }
    // Read after SetDestinationNode, which may have replaced the destination with the leg's node.
    // Equal x gives Left here.
    agent.direction = agent.DestinationNode()->Position().x <= agent.transform().position().x
                          ? NavAgent::Direction::Left
                          : NavAgent::Direction::Right;
}

bool NavPathDetector::IsFirstDetectorHit(const ClickDetector::ClickList& clickData) const {
    // Objects without a detector are skipped, not treated as blocking; where detectors overlap,
    // only the first in the list responds.
    for (const ClickData& record : clickData) {
        if (record.itemObject != nullptr && record.itemObject->GetComponent<NavPathDetector>()) {
            return record.itemObject == &gameObject();
        }
    }
    return false;
}

std::optional<std::pair<NavNode*, NavNode*>> NavPathDetector::FirstTwoNodes() const {
    NavNode* first = nullptr;
    for (NavNode* node : nodes) {
        if (node == nullptr) {
            continue;
        }
        if (first != nullptr) {
            return std::pair{first, node};
        }
        first = node;
    }
    return std::nullopt;
}

std::vector<NavNode*> NavPathDetector::NearestTwo(Vec2 point) const {
    std::vector<NavNode*> near;
    std::copy_if(nodes.begin(), nodes.end(), std::back_inserter(near),
                 [](const NavNode* node) { return node != nullptr; });
    // The sort is stable, so nodes at equal distance keep their list order.
    std::stable_sort(near.begin(), near.end(), [point](const NavNode* a, const NavNode* b) {
        return a->DistanceTo(point) < b->DistanceTo(point);
    });
    // Taking the minimum keeps a one-node list at one; a plain resize to 2 would add a null entry.
    near.resize(std::min<std::size_t>(near.size(), 2));
    return near;
}

// After a stop in mid-segment the origin is the node the character was heading for; a tap
// between the two nodes on that node's side walks on to it.
NavNode* NavPathDetector::TapBehindOnSegment(NavAgent& agent, const std::vector<NavNode*>& near,
                                             Vec2 point) {
    NavNode* destination = agent.DestinationNode();
    NavNode* origin = agent.originNode.get();
    if (destination == nullptr || !Holds(near, destination) || !Holds(near, origin)) {
        return nullptr;
    }
    const float px = point.x;
    const float ax = agent.transform().position().x;
    const float ox = origin->Position().x;
    const float dx = destination->Position().x;
    // With the origin at x 10, the destination at 0 and the agent at 4, a tap at 7 returns the
    // origin, while a tap at 2 returns null and leaves the route to the full search.
    if (dx <= px && px <= ox) {
        return px > ax ? origin : nullptr;
    }
    // The mirrored case: origin at 0, destination at 10 and agent at 4 make a tap at 2 return the
    // origin and a tap at 7 return null.
    return ox <= px && px <= dx && px <= ax ? origin : nullptr;
}
