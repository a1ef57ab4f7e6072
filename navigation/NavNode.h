#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/geometry.h"
#include "platform/physics2d.h"

#include <cstdint>
#include <vector>

class NavAgent;

// A visit stamp of the path search: a later stamp is greater; 0 means never stamped.
using NavTimeStamp = std::uint64_t;

// A node of a room's walkable graph, at the x and y of its object's world position.
// Its neighbours are the room's own nodes, which live and die with it.
class NavNode : public platform::Component {
public:
    // A character passing through stops here.
    bool isDeadEnd = false;
    // Directed edges, tried by the search in this order; an entry may be absent.
    std::vector<NavNode*> nodes;
    // Arrival radius in world units.
    float threshold = 0.01f;
    // Raised each physics step in which the character is detected at this node.
    platform::Event<NavNode, NavNode&> OnCollidedWithNode;

    // The latest visit stamp; only the search's AddNode writes it.
    NavTimeStamp TimeStamp() const { return timeStamp_; }
    void SetTimeStamp(NavTimeStamp stamp) { timeStamp_ = stamp; }

    // The node's 2D position.
    platform::Vec2 Position() const;
    // The 2D distance from the node to the point.
    float DistanceTo(platform::Vec2 position) const;
    // Whether the agent's foot detector lies on one of the segments to the neighbours.
    bool DoRayCast() const;
    // The arrival of the character at this node: moves the agent on to its next leg or stops it.
    void CheckEncounter(platform::Collider2D& collision);

    // Detects the character standing at this node.
    void OnPhysicsStep() override;

protected:
    // Raises OnCollidedWithNode with this node.
    virtual void CollidedWithNode();

private:
    friend class NavPathFinder;

    // The last edge test: its answer holds while the foot detector's pose and the node
    // positions it was given for stay the same.
    struct EdgeTest {
        bool tested = false;
        platform::ColliderPose pose;
        platform::Vec2 from;
        std::vector<platform::Vec2> to;
        bool meets = false;
    };
    bool FootOnAnEdge(const platform::Collider2D& foot) const;

    // What the running path search knows of this node; stale once `search` is not its number.
    struct SearchMarks {
        std::uint64_t search = 0;
        int pathCount = 0;
        int lastPathEntry = -1;
        int stackCells = 0;
        bool forbidden = false;
    };

    NavTimeStamp timeStamp_ = 0;
    SearchMarks searchMarks_;
    // The number of the last reachability walk that came here.
    std::uint64_t reachWalk_ = 0;
    mutable EdgeTest lastEdgeTest_;
};
