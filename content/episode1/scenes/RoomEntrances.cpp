#include "content/episode1/scenes/RoomEntrances.h"

#include "interaction/DoorInteraction.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

using Direction = GlobalProperties::Direction;

// One row per door of the map, sorted by the room entered, then the room left.
constexpr std::array kEntrances{
    // Room 6: from the corridor by the right-hand door, from the office by the left door.
    RoomEntrance{2, 6, {5, -2, 0}, Direction::Left, "Node (4)", "Node (3)"},
    RoomEntrance{7, 6, {-5, -2, 0}, Direction::Right, "Node (1)", "Node (2)"},
    // Room 7: from the storage by the right-hand door.
    RoomEntrance{6, 7, {5, -2, 0}, Direction::Left, "Node (4)", "Node (3)"},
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
