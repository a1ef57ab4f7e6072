#include "content/episode1/scenes/RoomEntrances.h"

#include "interaction/DoorInteraction.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

using enum GlobalProperties::Direction;

// One row per door of the map, grouped by the room entered.
constexpr std::array kEntrances{
    // Room 5: through the disposal door, by the door facing in; up room 9's ladder, beside the
    // trap door.
    RoomEntrance{2, 5, {5.5f, -2, 0}, Left, "Node (6)", "Node (7)"},
    RoomEntrance{9, 5, {-1.0f, -2, 0}, Right, "Node (3)", "Node (4)"},
};

} // namespace

std::span<const RoomEntrance> RoomEntrances() {
    return kEntrances;
}

RoomEntrance EntranceInto(int toRoom, int fromRoom) {
    const auto row = std::ranges::find_if(kEntrances, [&](const RoomEntrance& entrance) {
        return entrance.toRoom == toRoom && entrance.fromRoom == fromRoom;
    });
    if (row != kEntrances.end()) {
        return *row;
    }
    RoomEntrance unwritten;
    unwritten.fromRoom = fromRoom;
    unwritten.toRoom = toRoom;
    return unwritten;
}

void LeadDoorInto(DoorInteraction& door, int toRoom, int fromRoom) {
    const RoomEntrance entrance = EntranceInto(toRoom, fromRoom);
    door.toRoom = toRoom;
    door.toPosition = entrance.position;
    door.agentDirection = entrance.direction;
    door.OriginNode = std::string(entrance.originNode);
    door.DestinationNode = std::string(entrance.destinationNode);
    door.pathName = std::string(entrance.pathName);
}
