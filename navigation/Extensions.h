#pragma once

#include <vector>

class NavNode;

// List helpers of the path search.
class Extensions {
public:
    // Stamps a present node with the next stamp and appends it, duplicates included; ignores an
    // absent one.
    static void AddNode(std::vector<NavNode*>& list, NavNode* node);
    // AddNode for each of the nodes, in order.
    static void AddRangeNode(std::vector<NavNode*>& list, const std::vector<NavNode*>& nodes);
};
