/*
 * Prepares a room on its first frame: input is released, the character is placed if an entry
 * position was set, and the screen then fades in. The entry values come from GlobalProperties,
 * where a door or a restored save left them before the scene load. Node and path names are
 * resolved against the objects of the new scene.
 */
#include "core/RoomAgentPosition.h"

#include "base/GlobalProperties.h"
#include "base/InputLock.h"
#include "navigation/NavAgent.h"
#include "navigation/NavNode.h"
#include "navigation/NavPath.h"
#include "platform/engine.h"
#include "platform/error.h"
#include "presentation/DesolveScreen.h"

#include <string_view>

namespace {
NavNode* NodeNamed(std::string_view name) {
    const platform::GameObject* object = platform::Scenes().Find(name);
    return object != nullptr ? object->GetComponent<NavNode>() : nullptr;
}
} // namespace

void RoomAgentPosition::OnFirstFrame() {
    SetInputLocked(false);
    NavAgent* agent = GlobalProperties::Agent();
    // Without an entry position the character stays where the scene put it, and the nodes and path
    // are not touched either.
    if (agent != nullptr && GlobalProperties::EntryRoomPosition()) {
        PlaceAgent(*agent);
    }
    if (DesolveScreen* screen = GlobalProperties::DesolveScreen()) {
        screen->FadeIn();
    }
}

void RoomAgentPosition::PlaceAgent(NavAgent& agent) {
    agent.transform().SetPosition(*GlobalProperties::EntryRoomPosition());
    agent.SetDirection(GlobalProperties::EntryDirection());
    SetEntryNodes(agent);
    SetEntryPath(agent);
}

void RoomAgentPosition::SetEntryNodes(NavAgent& agent) {
    NavNode* origin = NodeNamed(GlobalProperties::EntryOriginNode());
    // An unknown origin leaves both nodes as they were; an unknown destination still keeps the new
    // origin.
    if (origin == nullptr) {
        return;
    }
    agent.originNode = origin;
    NavNode* destination = NodeNamed(GlobalProperties::EntryDestinationNode());
    if (destination == nullptr) {
        return;
    }
    try {
        agent.SetDestinationNode(destination);
    } catch (const platform::GameError&) {
        // No node has been tapped in a new room, so the search has no target; the agent
        // stands still on its next frame.
    }
}

void RoomAgentPosition::SetEntryPath(NavAgent& agent) {
    for (NavPath* path : platform::Scenes().FindObjectsOfType<NavPath>()) {
        // The first path with the name wins; without a match the agent keeps its current path.
        if (path->gameObject().name == GlobalProperties::EntryPathName()) {
            agent.path = path;
            return;
        }
    }
}
