#pragma once

#include "base/GlobalProperties.h"
#include "platform/geometry.h"

#include <span>
#include <string_view>

// Where and how the character appears in room `toRoom` when it comes from room `fromRoom`: the
// values a door (or room sensor) of `fromRoom` hands to the next room. The scene files' doors are
// tested against these rows, so both sides of every door agree.
struct RoomEntrance {
    int fromRoom = 0;
    int toRoom = 0;
    platform::Vec3 position;
    GlobalProperties::Direction direction = GlobalProperties::Direction::Right;
    std::string_view originNode = "Node (1)";
    std::string_view destinationNode = "Node (2)";
    std::string_view pathName = "Path (1)";
};

// Every row of the episode's map.
std::span<const RoomEntrance> RoomEntrances();

// The row for that pair; GameError when the map has no such door.
RoomEntrance EntranceInto(int toRoom, int fromRoom);
