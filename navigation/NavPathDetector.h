#pragma once

#include "input/ClickDetector.h"
#include "platform/component.h"
#include "platform/geometry.h"

#include <optional>
#include <utility>
#include <vector>

class NavAgent;
class NavNode;

// A clickable stretch of floor between the nodes it lists: a tap on it chooses the node to
// reach and the node to start from and sets the agent walking; double taps make it run.
class NavPathDetector : public platform::Component {
public:
    // The nodes of the covered segment; absent entries are skipped.
    std::vector<NavNode*> nodes;

    // The first two present nodes, which the agent's stop test uses; none when fewer are present.
    std::optional<std::pair<NavNode*, NavNode*>> FirstTwoNodes() const;

    void OnFirstFrame() override;

private:
    void ClickDetector_GameObjectClicked(const ClickDetector::ClickList& clickData,
                                         platform::Vec2 worldClickPosition);
    void ClickDetector_DoubleClick(platform::Vec2 position);
    void ClickDetector_DoubleClickMissed(platform::Vec2 position);

    // The first node to walk to, the one after it (or none) and the node to end at; and, when
    // the plan's search reached `dest`, where it searched from and its nodes in stamp order, so
    // the agent need not search the same way again.
    struct WalkPlan {
        NavNode* first;
        NavNode* second;
        NavNode* dest;
        NavNode* searchedFrom = nullptr;
        std::vector<NavNode*> found;
    };

    WalkPlan PlanWalk(NavAgent& agent, const std::vector<NavNode*>& near,
                      platform::Vec2 point) const;
    static void StartWalk(NavAgent& agent, WalkPlan plan);
    bool IsFirstDetectorHit(const ClickDetector::ClickList& clickData) const;
    std::vector<NavNode*> NearestTwo(platform::Vec2 point) const;
    static NavNode* TapBehindOnSegment(NavAgent& agent, const std::vector<NavNode*>& near,
                                       platform::Vec2 point);
};
