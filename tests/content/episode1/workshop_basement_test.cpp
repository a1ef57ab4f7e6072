/*
 * Checks that items picked up in rooms 8 and 9 stay gone on later visits, and that two global
 * states link rooms together. State 7 has to be set before room 8 is entered for the car keys to
 * be taken, and climbing the ladder in room 9 sets state 6, after which room 5 shows its trap
 * door. Later visits are made by walking to a neighbour and back, so the room is built again from
 * its record.
 */
#include "interaction/Pickup.h"
#include "support/EpisodeRooms.h"

#include <gtest/gtest.h>

namespace {

// Takes the scene object's name and the item's inventory serial, which differ. Waits until the
// item is held, then 0.5 s more for the pick-up to end.
void PickUp(EpisodeWorld& world, const std::string& name, const std::string& serial) {
    world.TapObject(name);
    ASSERT_TRUE(world.RunUntil([&] { return world.Holds(serial); })) << name;
    world.RunSeconds(0.5);
}

TEST(Workshop, BeforeTheSecondEmailTheCarKeysCannotBeTaken) {
    EpisodeWorld world;
    world.EnterFrom(8, 2);
    EXPECT_FALSE(world.Get<Pickup>("CarKeys").isEnabled);
    EXPECT_EQ(world.Object("CarKeys").tag(), "");
    world.TapObject("CarKeys");
    // Long enough for the character to walk over, so that the keys staying put is a refusal and
    // not a walk still under way.
    world.RunSeconds(8);
    EXPECT_FALSE(world.Holds("E1R8CarKeys"));
    EXPECT_TRUE(world.Shown("CarKeys"));
}

TEST(Workshop, AfterTheSecondEmailTheKeysAreTakenAndStayTakenOnLaterEntries) {
    EpisodeWorld world;
    // Set before the entry, so that the room finds it when it prepares the keys.
    world.SetGlobal(7);
    world.EnterFrom(8, 2);
    EXPECT_EQ(world.Object("CarKeys").tag(), "Interactable");
    PickUp(world, "CarKeys", "E1R8CarKeys");
    EXPECT_TRUE(world.RoomState("R8", 4));
    world.EnterFrom(2, 8);
    world.EnterFrom(8, 2);
    EXPECT_FALSE(world.Shown("CarKeys"));
    EXPECT_TRUE(world.Holds("E1R8CarKeys"));
}

TEST(Workshop, EachItemTakenSetsItsStateAndIsGoneOnTheNextEntry) {
    struct Case {
        const char* name;
        const char* serial;
        int state;
    };
    for (const Case& c :
         {Case{"PasswordNote", "E1R8PasswordNote", 1}, Case{"Adapter", "E1R8Adapter", 2},
          Case{"BlackLight", "E1R8BlackLight", 3}}) {
        // A new world for each item, so one item's state cannot stand in for another's.
        EpisodeWorld world;
        world.EnterFrom(8, 2);
        PickUp(world, c.name, c.serial);
        EXPECT_TRUE(world.RoomState("R8", c.state)) << c.name;
        world.EnterFrom(2, 8);
        world.EnterFrom(8, 2);
        EXPECT_FALSE(world.Shown(c.name)) << c.name;
    }
}

TEST(Basement, TheHandGunTakenStaysTaken) {
    EpisodeWorld world;
    // Room 9 leaves the interface as the garage set it.
    world.EnterFrom(3, 2);
    world.EnterFrom(9, 3);
    PickUp(world, "HandGun", "E1R9HandGun");
    EXPECT_TRUE(world.RoomState("R9", 1));
    world.EnterFrom(3, 9);
    world.EnterFrom(9, 3);
    EXPECT_FALSE(world.Shown("HandGun"));
}

TEST(Basement, ClimbingTheLadderShowsRoom5sTrapDoor) {
    EpisodeWorld world;
    world.EnterFrom(9, 3);
    world.TapObject("Ladder");
    ASSERT_TRUE(world.RunUntilScene("E1_R5"));
    EXPECT_TRUE(world.Global(6));
    // Gives the new scene two frames to set itself up before the trap door is looked at.
    world.Frames(2);
    EXPECT_TRUE(world.Shown("TrapDoor"));
}

TEST(Basement, WithoutTheLadderRoom5sTrapDoorStaysHidden) {
    EpisodeWorld world;
    // Comes in from room 2 with global state 6 never set, the counterpart to the climb above.
    world.EnterFrom(5, 2);
    EXPECT_FALSE(world.Shown("TrapDoor"));
}

} // namespace
