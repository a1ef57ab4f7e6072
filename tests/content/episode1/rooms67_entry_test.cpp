/*
 * Enters rooms 6 and 7 with chosen combinations of their states and checks every object those
 * states govern. StoreEntry writes the record and the generator's global state before the entry,
 * and ExpectAsLeft then compares the room with the same Entry. The main test does this once
 * directly and once through a save, a reset and a load. A second test covers rooms entered without
 * a record.
 */
#include "content/episode1/E1_R6_LeftDoorControl.h"
#include "content/episode1/E1_R6_UseCrowbarOnDoor.h"
#include "interaction/DoorInteraction.h"
#include "interaction/UseItem.h"
#include "platform/animation.h"
#include "support/EpisodeRooms.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

namespace {

// A room entered with some of its states true (the rest false), the generator running or not.
struct Entry {
    int room;
    // Ids of the states that are true; empty when the room was left untouched.
    std::vector<int> changed;
    bool generator;

    bool Has(int id) const {
        return std::find(changed.begin(), changed.end(), id) != changed.end();
    }
};

// {7, {1, 3}, false} is an open safe with the key card taken, the watch still inside and the
// laptop dark. {7, {3}, false} has the card's state without the open safe: the safe must stay shut
// and neither item may show.
const std::vector<Entry> kEntries = {
    {6, {}, false}, {6, {1}, true},     {6, {2}, false},   {6, {1, 2}, true},    {7, {}, false},
    {7, {1}, true}, {7, {1, 3}, false}, {7, {1, 4}, true}, {7, {1, 3, 4}, true}, {7, {3}, false},
};

// Stores the full set of states as false and then flips the chosen ones in the stored record
// itself. The ids in entry.changed must belong to that room, because the result of FindState is
// used unchecked.
void StoreEntry(EpisodeWorld& world, const Entry& entry) {
    const char* room = entry.room == 6 ? "R6" : "R7";
    if (entry.room == 6) {
        world.StoreRoom(room, {{1, false}, {2, false}});
    } else {
        world.StoreRoom(room, {{1, false}, {2, false}, {3, false}, {4, false}});
    }
    const auto setting = world.controller().FindRoomSetting(room);
    for (int id : entry.changed) {
        setting->FindState(id)->IsChanged = true;
    }
    if (entry.generator) {
        world.SetGlobal(2);
    }
}

// State 1 takes the hose away. State 2 swaps the left door over: its DoorInteraction turns on
// while the crowbar use and the door control turn off, so the two sides are never enabled
// together.
void ExpectRoom6AsLeft(const EpisodeWorld& world, const Entry& entry) {
    EXPECT_EQ(world.Scale("Hose"), entry.Has(1) ? 0 : 1);
    const auto& door = world.Object("LeftDoor");
    EXPECT_EQ(door.GetComponent<DoorInteraction>()->IsEnabled, entry.Has(2));
    EXPECT_EQ(door.GetComponent<E1_R6_LeftDoorControl>()->IsEnabled, !entry.Has(2));
    EXPECT_EQ(door.GetComponent<E1_R6_UseCrowbarOnDoor>()->IsEnabled, !entry.Has(2));
}

// The items depend on two states each. With {1, 3} the key card is hidden and the watch shown;
// without state 1 both are hidden whatever else is set.
void ExpectRoom7AsLeft(const EpisodeWorld& world, const Entry& entry) {
    const bool open = entry.Has(1);
    EXPECT_EQ(world.Scale("SafeOpen"), open ? 1 : 0);
    EXPECT_EQ(world.Object("Safe").GetComponent<UseItem>()->IsEnabled, !open);
    EXPECT_EQ(world.Scale("KeyCard"), open && !entry.Has(3) ? 1 : 0);
    EXPECT_EQ(world.Scale("Watch"), open && !entry.Has(4) ? 1 : 0);
    // The laptop follows the generator alone, not the room's own states.
    EXPECT_EQ(world.Object("Laptop").GetComponent<UseItem>()->IsEnabled, entry.generator);
    EXPECT_EQ(world.Object("Laptop").GetComponent<platform::Animator>()->GetBool("TurnOn"),
              entry.generator);
}

void ExpectAsLeft(const EpisodeWorld& world, const Entry& entry) {
    // Checked first, because the lookups below expect the objects of that room.
    ASSERT_EQ(world.SceneName(), "E1_R" + std::to_string(entry.room));
    EXPECT_EQ(world.Scale("Lights"), entry.generator ? 1 : 0);
    // Any room other than 6 is checked as room 7, so an entry for a third room needs its own
    // branch.
    entry.room == 6 ? ExpectRoom6AsLeft(world, entry) : ExpectRoom7AsLeft(world, entry);
}

// Labels a failure with its table row, for example "room 7 states 1 3 4 with the generator".
std::string Name(const Entry& entry) {
    std::string name = "room " + std::to_string(entry.room) + " states";
    for (int id : entry.changed) {
        name += " " + std::to_string(id);
    }
    return name + (entry.generator ? " with the generator" : "");
}

} // namespace

// The continued game restarts from the save file written in the room, after a new game has
// forgotten every record.
TEST(Rooms6And7, ReEnteredWithEachStateAlsoFromAContinuedSaveTheRoomsShowWhatThePlayerLeft) {
    for (const bool continued : {false, true}) {
        for (const Entry& entry : kEntries) {
            SCOPED_TRACE(Name(entry) + (continued ? ", continued" : ""));
            EpisodeWorld world;
            StoreEntry(world, entry);
            world.EnterFrom(entry.room, entry.room == 6 ? 7 : 6);
            if (continued) {
                world.controller().SaveGame();
                world.controller().ResetGameSettings();
                // Leaves the room, so that LoadGame has to build it anew from the save rather than
                // find it still standing.
                world.EnterRoom("TestRoom");
                ASSERT_TRUE(world.controller().LoadGame());
                // Lets the load finish its change of scene before anything is looked up.
                world.RunSeconds(1);
            }
            ExpectAsLeft(world, entry);
        }
    }
}

TEST(Rooms6And7, AFirstEntryCreatesTheStatesFalse) {
    for (int room : {6, 7}) {
        SCOPED_TRACE(room);
        EpisodeWorld world;
        // Each of the two rooms is entered from the other one.
        world.EnterFrom(room, room == 6 ? 7 : 6);
        const auto setting = world.controller().FindRoomSetting(room == 6 ? "R6" : "R7");
        ASSERT_NE(setting, nullptr);
        std::vector<int> ids;
        for (const auto& state : setting->States()) {
            EXPECT_FALSE(state->IsChanged);
            ids.push_back(state->Id);
        }
        const std::vector<int> expected =
            room == 6 ? std::vector<int>{1, 2} : std::vector<int>{1, 2, 3, 4};
        EXPECT_EQ(ids, expected);
    }
}
