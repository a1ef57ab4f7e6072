/*
 * Checks the doors and passages between the episode's rooms against the table of entrances.
 * Exits() lists the ways out with the setup that opens them, while RoomEntrances() says where the
 * character appears for a pair of rooms. One test takes the exits in turn and compares the arrival
 * with the entrance row, one compares the two tables in both directions, and one checks where the
 * entrance points lie. A new exit therefore needs a row in both tables.
 */
#include "content/episode1/scenes/RoomEntrances.h"
#include "interaction/DoorInteraction.h"
#include "navigation/NavAgent.h"
#include "navigation/NavLoadRoomSensor.h"
#include "navigation/NavNode.h"
#include "platform/engine.h"
#include "platform/physics2d.h"
#include "support/EpisodeRooms.h"
#include "support/NavTestRoom.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

// A way out of one of these rooms: tapped (a door) or walked into (a passage).
struct Exit {
    int room;
    // The room the character entered from, which decides where she stands before leaving; it need
    // not be where the exit leads.
    int from;
    const char* name;
    int toRoom;
    // Sets the game up so that the exit is open.
    std::function<void(EpisodeWorld&)> open;
    // The floor point walked to for a passage; doors are tapped.
    bool passage = false;
};

// Leave calls for no setup here, but open is called for each row, and calling an empty
// std::function would throw.
void Nothing(EpisodeWorld&) {}

const std::vector<Exit>& Exits() {
    static const std::vector<Exit> exits = {
        {1, 2, "Door", 2,
         [](EpisodeWorld& w) {
             // State 5 is the one that enables room 1's door in place of its keypad.
             w.StoreRoom("R1", {{1, true}, {2, true}, {3, true}, {4, true}, {5, true}});
         }},
        {2, 1, "Door_R1", 1, Nothing},
        {2, 1, "Door_R3", 3, Nothing},
        {2, 1, "Door_R4", 4, Nothing},
        {2, 1, "Door_R6", 6, Nothing},
        {2, 1, "Door_R8", 8, Nothing},
        {2, 1, "DisposalRoomDoor", 5,
         [](EpisodeWorld& w) {
             w.SetGlobal(8);
         }},
        {3, 2, "Door_R2", 2, Nothing},
        {3, 2, "TrapDoor", 9,
         [](EpisodeWorld& w) {
             w.StoreRoom("R3", {{1, true}, {2, true}, {3, false}, {4, true}});
         }},
        {4, 2, "Door_R2", 2, Nothing},
        {4, 2, "Passage_R2", 2, Nothing, true},
        {5, 2, "DisposalDoor", 2, Nothing},
        {5, 9, "TrapDoor", 9,
         [](EpisodeWorld& w) {
             w.SetGlobal(6);
         }},
        {6, 2, "Door", 2, Nothing},
        {6, 2, "LeftDoor", 7,
         [](EpisodeWorld& w) {
             w.StoreRoom("R6", {{1, false}, {2, true}});
         }},
        {7, 6, "Door", 6, Nothing},
        {8, 2, "Door_R2", 2, Nothing},
        {9, 3, "Ladder", 5, Nothing},
        {9, 3, "Stairs_R3", 3, Nothing},
    };
    return exits;
}

bool Registered(const EpisodeWorld& world, int room) {
    return world.engine->scenes().IsRegistered("E1_R" + std::to_string(room));
}

void Leave(EpisodeWorld& world, const Exit& exit) {
    if (exit.passage) {
        // Aims 0.4 to the left of the passage object's own position, at the same height.
        const platform::Vec2 at = world.Object(exit.name).transform().position().xy();
        world.TapAt({at.x - 0.4f, at.y});
    } else {
        world.TapObject(exit.name);
    }
}

TEST(MapDoors, EveryExitLeadsToItsRoomAndPlacesTheCharacterAtTheEntrance) {
    for (const Exit& exit : Exits()) {
        EpisodeWorld world;
        // The setup must come before EnterFrom, so that the room is entered with its states
        // already in place.
        exit.open(world);
        world.EnterFrom(exit.room, exit.from);
        Leave(world, exit);
        const std::string target = "E1_R" + std::to_string(exit.toRoom);
        // Waits for the room number rather than the scene, because the number can also be checked
        // for a target whose scene is not registered.
        ASSERT_TRUE(world.RunUntil([&] {
            return GlobalProperties::CurrentRoomNumber() == exit.toRoom;
        })) << exit.name
            << " of room " << exit.room;
        // The destination comes first and the room left second, the same order as in EnterFrom.
        const RoomEntrance entrance = EntranceInto(exit.toRoom, exit.room);
        EXPECT_EQ(*GlobalProperties::EntryRoomPosition(), entrance.position) << exit.name;
        EXPECT_EQ(GlobalProperties::EntryOriginNode(), entrance.originNode) << exit.name;
        // Without a registered scene there is no arrival to look at, so the row ends after the
        // checks on the stored entry values.
        if (!Registered(world, exit.toRoom)) {
            continue;
        }
        ASSERT_TRUE(world.RunUntilScene(target)) << exit.name;
        world.RunSeconds(0.5);
        EXPECT_TRUE(Near(world.agent().transform().position().xy(), entrance.position.xy()))
            << exit.name << " into " << target;
        // The entry may swap the two nodes as the agent settles; it stands between them.
        const std::set<std::string> nodes = {
            world.agent().originNode.get()->gameObject().name,
            world.agent().destinationNode.get()->gameObject().name};
        // Compared as sets, so either order of the two nodes passes, but a different node does
        // not.
        EXPECT_EQ(nodes, (std::set<std::string>{std::string(entrance.originNode),
                                                std::string(entrance.destinationNode)}))
            << exit.name;
    }
}

// Inside a door's area a tap on that door would leave at once; inside a sensor the room would
// change on arrival.
bool InsideAnExit(platform::Vec2 at) {
    // Colliders can overlap, so each one under the point is examined, not just the first.
    for (platform::Collider2D* collider : platform::Physics().OverlapPointAll(at)) {
        const platform::GameObject& object = collider->gameObject();
        if (object.GetComponent<DoorInteraction>() != nullptr ||
            object.GetComponent<NavLoadRoomSensor>() != nullptr) {
            return true;
        }
    }
    return false;
}

TEST(MapDoors, EveryExitHasItsEntranceRowAndEveryRowItsExit) {
    std::set<std::pair<int, int>> exits;
    for (const Exit& exit : Exits()) {
        // Stored as (from, to), the reverse of EntranceInto's arguments. Two exits between the
        // same rooms share one pair: room 4's door and passage both give {4, 2}.
        exits.insert({exit.room, exit.toRoom});
        EXPECT_NO_THROW(EntranceInto(exit.toRoom, exit.room))
            << exit.name << " of room " << exit.room;
    }
    for (const RoomEntrance& entrance : RoomEntrances()) {
        EXPECT_TRUE(exits.contains({entrance.fromRoom, entrance.toRoom}))
            << "from " << entrance.fromRoom << " into " << entrance.toRoom;
    }
    // No exit leads from room 9 into room 1, so the lookup must throw rather than return some
    // default entrance.
    EXPECT_THROW(EntranceInto(1, 9), platform::GameError);
}

TEST(MapDoors, EveryEntranceIntoTheseRoomsStandsBetweenItsNodesOutsideEveryExit) {
    for (const RoomEntrance& entrance : RoomEntrances()) {
        EpisodeWorld world;
        if (!Registered(world, entrance.toRoom)) {
            continue;
        }
        world.EnterFrom(entrance.toRoom, entrance.fromRoom);
        const platform::Vec2 at = entrance.position.xy();
        const std::string where = "from " + std::to_string(entrance.fromRoom) + " into " +
                                  std::to_string(entrance.toRoom);
        EXPECT_FALSE(InsideAnExit(at)) << where;
        const platform::Vec2 a = world.Get<NavNode>(std::string(entrance.originNode)).Position();
        const platform::Vec2 b =
            world.Get<NavNode>(std::string(entrance.destinationNode)).Position();
        // A point lies on the segment exactly when its distances to both ends add up to the
        // length. With nodes at (0, 0) and (4, 0), the point (1, 0) gives 1 + 3 = 4 and passes,
        // while (1, 1) gives about 1.41 + 3.16 = 4.57 and fails.
        EXPECT_NEAR(platform::Vec2::Distance(a, at) + platform::Vec2::Distance(at, b),
                    platform::Vec2::Distance(a, b), 1e-3)
            << where;
    }
}

} // namespace
