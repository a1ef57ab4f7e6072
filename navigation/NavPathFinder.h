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
    // when `to` is absent. A target the edges never lead to from `from` is not searched for:
    // the path is empty, nothing is stamped and the flag is left true.
    static NodeList FindPath(NavPath* path, NavNode* from, NavNode* to);
    // One step of the search from `node`; absent lists start empty. Throws GameError when
    // `targetNode` is absent.
    static NavNode* Fn1(NavNode* node, NavNode* targetNode, NodeList* pathNodes,
                        NodeList* forbidden, NodeList* stack);
    // The step into the neighbour `n`.
    static NavNode* Fn2(NavNode* n, NavNode* targetNode, NodeList* pathNodes, NodeList* forbidden,
                        NodeList* stack);
    // The nodes sorted by their visit stamps, oldest first (stable): the order a character walks
    // a search's nodes in, read before a later search stamps them again.
    static NodeList InStampOrder(NodeList nodes);
    // The steps (Fn1 calls) every search so far has taken: a measure of the searches' work.
    static std::uint64_t Steps();

private:
    class Search;

    static bool Reaches(NavNode* from, const NavNode* to);
};
