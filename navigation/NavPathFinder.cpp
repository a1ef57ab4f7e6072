#include "navigation/NavPathFinder.h"

#include "navigation/Extensions.h"
#include "navigation/NavNode.h"
#include "platform/error.h"

#include <algorithm>

bool NavPathFinder::allowToFind = true;

namespace {
bool Contains(const NavPathFinder::NodeList& list, const NavNode* node) {
    return std::find(list.begin(), list.end(), node) != list.end();
}

NavPathFinder::NodeList SortedByStamp(const NavPathFinder::NodeList& list) {
    NavPathFinder::NodeList sorted = list;
    std::stable_sort(sorted.begin(), sorted.end(), [](const NavNode* a, const NavNode* b) {
        return a->TimeStamp() < b->TimeStamp();
    });
    return sorted;
}
} // namespace

NavPathFinder::NodeList NavPathFinder::FindPath(NavPath* /*path*/, NavNode* from, NavNode* to) {
    NodeList pathNodes;
    Fn1(from, to, &pathNodes, nullptr, nullptr);
    return pathNodes;
}

NavNode* NavPathFinder::Fn1(NavNode* node, NavNode* targetNode, NodeList* pathNodes,
                            NodeList* forbidden, NodeList* stack) {
    NodeList ownPathNodes;
    NodeList ownForbidden;
    NodeList ownStack;
    pathNodes = pathNodes != nullptr ? pathNodes : &ownPathNodes;
    if (pathNodes->empty()) {
        allowToFind = true;
    }
    forbidden = forbidden != nullptr ? forbidden : &ownForbidden;
    stack = stack != nullptr ? stack : &ownStack;

    if (targetNode == nullptr) {
        throw platform::GameError("path search without a target node");
    }
    if (node == targetNode) {
        if (!Contains(*pathNodes, node) && allowToFind) {
            Extensions::AddNode(*pathNodes, node);
        }
        allowToFind = false;
        return node;
    }
    if (node == nullptr) {
        return nullptr;
    }
    if (!Contains(*pathNodes, node) && allowToFind) {
        Extensions::AddNode(*pathNodes, node);
    }

    const NodeList candidates = Candidates(*node, *pathNodes, *forbidden);
    // A branch point works on its own copy of the stack from here on; the caller's list only
    // receives the branch point itself.
    NodeList branchStack;
    if (candidates.size() >= 2 && allowToFind) {
        Extensions::AddNode(*stack, node);
        branchStack = SortedByStamp(*stack);
        stack = &branchStack;
    }

    NavNode* result = nullptr;
    for (NavNode* candidate : candidates) {
        if (allowToFind) {
            Extensions::AddNode(*pathNodes, candidate);
        }
        if (allowToFind) {
            result = Fn2(candidate, targetNode, pathNodes, forbidden, stack);
        }
    }

    // A dead end: search the latest branch point again, without the branch just abandoned.
    // (`node` cannot be the target here, and forbidding leaves the flag as it is.)
    if (result == nullptr && allowToFind && !stack->empty()) {
        NavNode* branchPoint = stack->back();
        stack->pop_back();
        ForbidVisitedAfter(*branchPoint, *pathNodes, *forbidden);
        return Fn1(branchPoint, targetNode, pathNodes, forbidden, stack);
    }
    return allowToFind ? Fn1(result, targetNode, pathNodes, forbidden, stack) : nullptr;
}

NavNode* NavPathFinder::Fn2(NavNode* n, NavNode* targetNode, NodeList* pathNodes,
                            NodeList* forbidden, NodeList* stack) {
    if (n == nullptr) {
        return nullptr;
    }
    if (n == targetNode) {
        allowToFind = false;
    }
    return Fn1(n, targetNode, pathNodes, forbidden, stack);
}

NavPathFinder::NodeList NavPathFinder::Candidates(const NavNode& node, const NodeList& pathNodes,
                                                  const NodeList& forbidden) {
    NodeList candidates;
    for (NavNode* neighbour : node.nodes) {
        if (!Contains(pathNodes, neighbour) && !Contains(forbidden, neighbour)) {
            candidates.push_back(neighbour);
        }
    }
    return candidates;
}

void NavPathFinder::ForbidVisitedAfter(const NavNode& branchPoint, NodeList& pathNodes,
                                       NodeList& forbidden) {
    if (pathNodes.empty()) {
        return;
    }
    const NodeList visited = pathNodes;
    for (NavNode* entry : visited) {
        if (entry->TimeStamp() > branchPoint.TimeStamp()) {
            pathNodes.erase(std::find(pathNodes.begin(), pathNodes.end(), entry));
            forbidden.push_back(entry);
        }
    }
}
