/*
 * Builds the node list anew from the current child objects on each call, so nothing is cached.
 */
#include "navigation/NavPath.h"

#include "navigation/NavNode.h"

std::vector<NavNode*> NavPath::Nodes() const {
    std::vector<NavNode*> found;
    for (const platform::Transform* child : transform().children()) {
        if (auto* node = child->gameObject().GetComponent<NavNode>()) {
            found.push_back(node);
        }
    }
    return found;
}
