#include "content/episode1/scenes/RoomEntrances.h"
#include "platform/engine.h"
#include "support/EpisodeRooms.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// A door of rooms 6 and 7 and the room it leads to.
struct Exit {
    int room;
    const char* door;
    int toRoom;
};

constexpr Exit kExits[] = {{6, "Door", 2}, {6, "LeftDoor", 7}, {7, "Door", 6}};

} // namespace

TEST(Rooms6And7Doors, EveryExitIsWalkedAndPlacesTheCharacterAtItsEntrance) {
    for (const Exit& exit : kExits) {
        SCOPED_TRACE(std::to_string(exit.room) + " " + exit.door);
        EpisodeWorld world;
        world.StoreRoom("R6", 2, {2});
        world.EnterFrom(exit.room, exit.toRoom);
        world.TapObject(exit.door);
        const RoomEntrance entrance = EntranceInto(exit.toRoom, exit.room);
        ASSERT_TRUE(world.RunUntil(
            [&] { return GlobalProperties::EntryRoomPosition() == entrance.position; }));
        if (!world.engine->scenes().IsRegistered("E1_R" + std::to_string(exit.toRoom))) {
            continue; // that room's scene is not built yet
        }
        ASSERT_TRUE(world.RunUntil([&] { return world.CurrentRoom() == exit.toRoom; }));
        world.RunSeconds(0.5);
        EXPECT_TRUE(Near(world.agentPosition(), entrance.position.xy()));
        world.TapAt(0, -2);
        world.WalkUntilStanding();
        EXPECT_NEAR(world.agentPosition().x, 0, 0.05);
    }
}

// Room 2's door into room 6 is that room's; the entrance row is room 6's.
TEST(Rooms6And7Doors, EnteringFromTheCorridorPlacesTheCharacterWhereItCanWalkOn) {
    EpisodeWorld world;
    world.EnterFrom(6, 2);
    const RoomEntrance entrance = EntranceInto(6, 2);
    EXPECT_TRUE(Near(world.agentPosition(), entrance.position.xy()));
    world.TapAt(0, -2);
    world.WalkUntilStanding();
    EXPECT_NEAR(world.agentPosition().x, 0, 0.05);
}
