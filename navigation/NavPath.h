#pragma once

#include "platform/component.h"

#include <vector>

class NavNode;

// The container of one walkable path, known by its object's name; its children carry the nodes.
class NavPath : public platform::Component {
public:
    // The NavNode of each direct child, in child order; children without one are skipped.
    std::vector<NavNode*> Nodes() const;
};
