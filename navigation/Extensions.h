#pragma once

#include "navigation/NavNode.h"

#include <vector>

// List helpers of the path search.
class Extensions {
public:
    // Stamps a present node with the next stamp and appends it, duplicates included; ignores an
    // absent one.
    static void AddNode(std::vector<NavNode*>& list, NavNode* node);
    // Gives the node the next stamp, as AddNode does, and returns it.
    static NavTimeStamp Stamp(NavNode& node);
    // AddNode for each of the nodes, in order.
    static void AddRangeNode(std::vector<NavNode*>& list, const std::vector<NavNode*>& nodes);
};
