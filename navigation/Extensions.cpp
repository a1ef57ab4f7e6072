#include "navigation/Extensions.h"

#include "navigation/NavNode.h"

namespace {
// Stamps only need to grow in call order, so a process-wide sequence replaces the wall clock
// and the pause it would need between two calls.
NavTimeStamp NextStamp() {
    static NavTimeStamp last = 0;
    return ++last;
}
} // namespace

NavTimeStamp Extensions::Stamp(NavNode& node) {
    const NavTimeStamp stamp = NextStamp();
    node.SetTimeStamp(stamp);
    return stamp;
}

void Extensions::AddNode(std::vector<NavNode*>& list, NavNode* node) {
    if (node == nullptr) {
        return;
    }
    Stamp(*node);
    list.push_back(node);
}

void Extensions::AddRangeNode(std::vector<NavNode*>& list, const std::vector<NavNode*>& nodes) {
    for (NavNode* node : nodes) {
        AddNode(list, node);
    }
}
