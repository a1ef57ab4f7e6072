/*
 * Holds the fixed table of where the character appears after each door, and looks rows up by room
 * pair. A row gives the room left first and the room entered second, while EntranceInto takes them
 * the other way round. The path name keeps its default in every row, so each entry lies on Path
 * (1).
 */
#include "content/episode1/scenes/RoomEntrances.h"

#include "platform/error.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

using enum ::Direction;

// One row per door of the map, grouped by the room entered. Each entry point stands on the
// room's floor beside the door it comes through, between the two nodes named, outside every
// door area and room sensor.
constexpr std::array kEntrances{
    RoomEntrance{2, 1, {-3.75f, -1.3f, 0}, Right, "Node (6)", "Node (5)"},
    RoomEntrance{1, 2, {-6.25f, -2, 0}, Right, "Node (1)", "Node (2)"},
    RoomEntrance{3, 2, {-3.75f, -2, 0}, Right, "Node (2)", "Node (3)"},
    RoomEntrance{4, 2, {-1.25f, -2, 0}, Right, "Node (3)", "Node (4)"},
    RoomEntrance{5, 2, {6.25f, -2, 0}, Left, "Node (7)", "Node (6)"},
    RoomEntrance{6, 2, {1.25f, -2, 0}, Right, "Node (4)", "Node (5)"},
    RoomEntrance{8, 2, {3.75f, -2, 0}, Right, "Node (5)", "Node (6)"},
    RoomEntrance{2, 3, {-5.75f, -2, 0}, Right, "Node (1)", "Node (2)"},
    RoomEntrance{9, 3, {2.75f, -2, 0}, Right, "Node (4)", "Node (5)"},
    RoomEntrance{2, 4, {-5.75f, -2, 0}, Right, "Node (1)", "Node (2)"},
    RoomEntrance{2, 5, {5.5f, -2, 0}, Left, "Node (6)", "Node (7)"},
    RoomEntrance{9, 5, {-1.0f, -2, 0}, Right, "Node (3)", "Node (4)"},
    RoomEntrance{2, 6, {5, -2, 0}, Left, "Node (4)", "Node (3)"},
    RoomEntrance{7, 6, {-5, -2, 0}, Right, "Node (1)", "Node (2)"},
    RoomEntrance{6, 7, {5, -2, 0}, Left, "Node (4)", "Node (3)"},
    RoomEntrance{2, 8, {-5.75f, -2, 0}, Right, "Node (1)", "Node (2)"},
    RoomEntrance{3, 9, {6, -2, 0}, Left, "Node (7)", "Node (6)"},
    RoomEntrance{5, 9, {-5.5f, -2, 0}, Right, "Node (1)", "Node (2)"},
};

} // namespace

// The span views a table with static storage, so it stays valid for the whole run.
std::span<const RoomEntrance> RoomEntrances() {
    return kEntrances;
}

RoomEntrance EntranceInto(int toRoom, int fromRoom) {
    // Both rooms must match, as each direction has its own row: EntranceInto(7, 6) gives x 5
    // facing left, and EntranceInto(6, 7) gives x -5 facing right.
    const auto row =
        std::find_if(kEntrances.begin(), kEntrances.end(), [&](const RoomEntrance& entrance) {
            return entrance.toRoom == toRoom && entrance.fromRoom == fromRoom;
        });
    if (row != kEntrances.end()) {
        return *row;
    }
    // There is no fallback entrance: a pair without a row, such as 7 and 9, ends here.
    throw platform::GameError("no entrance into room " + std::to_string(toRoom) + " from room " +
                              std::to_string(fromRoom));
}
