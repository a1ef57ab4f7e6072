/*
 * Gives room components a few stateless helpers over the objects GlobalProperties hands out: the
 * click detector, the using slot and the navigation agent. Each looks its object up anew or is
 * passed it, and a missing one leads to a neutral result instead of a failure.
 */
#include "content/rooms/RoomCompanions.h"

#include "base/GlobalProperties.h"
#include "interaction/Interaction.h"
#include "inventory/ItemSlot.h"
#include "navigation/NavAgent.h"
#include "navigation/NavNode.h"
#include "navigation/NavPath.h"

#include <algorithm>
#include <limits>
#include <vector>

void ListenToTaps(platform::Component& component,
                  std::function<void(bool ownObjectTapped)> tapped) {
    ClickDetector* detector = GlobalProperties::ClickDetector();
    if (detector == nullptr) {
        return;
    }
    component.Listen(detector->GameObjectClicked,
                     [&component, tapped = std::move(tapped)](
                         const ClickDetector::ClickList& clicks, platform::Vec2) {
                         tapped(Interaction::IsAmongClicked(component.gameObject(), clicks));
                     });
}

// The view borrows the item's serial, so a caller that keeps it past the item's life must copy it.
std::string_view ItemInUse() {
    const ItemSlot* slot = GlobalProperties::UsingSlot();
    return slot != nullptr && slot->item != nullptr ? std::string_view(slot->item->serial)
                                                    : std::string_view();
}

float DistanceToCharacter(const platform::GameObject& object) {
    const NavAgent* agent = GlobalProperties::Agent();
    const platform::GameObject* trigger =
        agent != nullptr ? agent->collisionTrigger.get() : nullptr;
    if (trigger == nullptr) {
        // Infinity makes every "closer than" test fail, so no character counts as out of reach.
        return std::numeric_limits<float>::infinity();
    }
    return platform::Vec2::Distance(object.transform().position().xy(),
                                    trigger->transform().position().xy());
}

void PlaceBetweenNearestNodes(NavAgent& agent) {
    const NavPath* path = agent.path.get();
    if (path == nullptr) {
        return;
    }
    std::vector<NavNode*> nodes = path->Nodes();
    if (nodes.size() < 2) {
        return;
    }
    const platform::Vec2 at = agent.transform().position().xy();
    // Only the two nearest need ordering, and the sort works on a local copy, leaving the path's
    // own order alone. With distances 5, 2 and 3, the node at 2 becomes the destination and the
    // node at 3 the origin.
    std::partial_sort(
        nodes.begin(), nodes.begin() + 2, nodes.end(),
        [at](const NavNode* a, const NavNode* b) { return a->DistanceTo(at) < b->DistanceTo(at); });
    agent.originNode = nodes[1];
    agent.destinationNode = nodes[0];
}
