#pragma once

#include <vector>

class NavNode;
class NavPath;

// The depth-first path search over a room's graph. Its one flag is process-wide, so only one
// search may run at a time.
class NavPathFinder {
public:
    using NodeList = std::vector<NavNode*>;

    // True while a search is still looking for its target.
    static bool allowToFind;

    // The nodes from `from` towards `to` in visit order; `path` is not used. Throws GameError
    // when `to` is absent.
    static NodeList FindPath(NavPath* path, NavNode* from, NavNode* to);
    // One step of the search from `node`; absent lists start empty. Throws GameError when
    // `targetNode` is absent.
    static NavNode* Fn1(NavNode* node, NavNode* targetNode, NodeList* pathNodes,
                        NodeList* forbidden, NodeList* stack);
    // The step into the neighbour `n`.
    static NavNode* Fn2(NavNode* n, NavNode* targetNode, NodeList* pathNodes, NodeList* forbidden,
                        NodeList* stack);

private:
    static NodeList Candidates(const NavNode& node, const NodeList& pathNodes,
                               const NodeList& forbidden);
    static void ForbidVisitedAfter(const NavNode& branchPoint, NodeList& pathNodes,
                                   NodeList& forbidden);
};
