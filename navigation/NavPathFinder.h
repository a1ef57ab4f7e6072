#pragma once

#include <cstdint>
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
    // The steps (Fn1 calls) every search so far has taken: a measure of the searches' work.
    static std::uint64_t Steps();

private:
    class Search;
};
