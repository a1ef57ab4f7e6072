/*
 * Checks, from one table of cases, that rooms 2, 3, 4, 8 and 9 show each listed state as it was
 * left. A case names the room, the neighbour it is entered from, the state to set and a predicate
 * on the world. The three tests run the table against a record stored beforehand, against no
 * record at all, and against a save that is written, forgotten and loaded. Each case gets a fresh
 * EpisodeWorld, so nothing carries over from one to the next.
 */
#include "content/episode1/CarInteractionManager.h"
#include "core/GameController.h"
#include "interaction/DoorInteraction.h"
#include "support/EpisodeRooms.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// One state of a room (or a global state it reads) and what the room shows for it.
struct StateCase {
    int room;
    // The neighbour it is entered from.
    int from;
    // Ids of the states the room creates, in creation order; the fresh-room test compares them as
    // a sequence.
    std::vector<int> stateIds;
    // The room state set (0: none), or the global state set (0: none).
    int state;
    // In each row exactly one of state and global is non-zero, so a failure points to a single
    // cause.
    int global;
    // Must be false while the state is unset and true once it is set, since the tests check both
    // answers.
    std::function<bool(const EpisodeWorld&)> shows;
    std::string what;
};

bool Gone(const EpisodeWorld& world, const char* name) {
    return !world.Shown(name);
}

// Built on the first call and shared by the tests. The values in a row follow the field order: {4,
// 2, {2}, 0, 2, ...} enters room 4 from room 2, gives it state 2 left false, and sets global state
// 2. The row before it has 2, 0 instead and so sets the room's own state 2.
const std::vector<StateCase>& Cases() {
    static const std::vector<StateCase> cases = {
        {2,
         1,
         {1},
         1,
         0,
         [](const EpisodeWorld& w) { return w.Get<DoorInteraction>("DisposalRoomDoor").IsEnabled; },
         "R2 disposal door open"},
        {2,
         1,
         {1},
         0,
         8,
         [](const EpisodeWorld& w) { return w.Get<DoorInteraction>("DisposalRoomDoor").IsEnabled; },
         "R2 door open by the disposal room"},
        {3,
         2,
         {1, 2, 3, 4},
         1,
         0,
         [](const EpisodeWorld& w) { return w.Shown("VanHose"); },
         "R3 hose in"},
        {3,
         2,
         {1, 2, 3, 4},
         2,
         0,
         [](const EpisodeWorld& w) {
             // Reads the manager's flag, as this case has no object that appears or vanishes to
             // look for.
             return w.Get<CarInteractionManager>("Van").isUseCanSatisfied;
         },
         "R3 can filled"},
        {3,
         2,
         {1, 2, 3, 4},
         3,
         0,
         [](const EpisodeWorld& w) { return Gone(w, "ToolBox"); },
         "R3 toolbox taken"},
        {3,
         2,
         {1, 2, 3, 4},
         4,
         0,
         [](const EpisodeWorld& w) {
             // Both parts are needed: the trap door has to be usable and the van has to stand
             // beyond x = 5, clear of its starting place.
             return w.Get<DoorInteraction>("TrapDoor").IsEnabled &&
                    w.Object("Van").transform().position().x > 5;
         },
         "R3 van driven"},
        {4,
         2,
         {2},
         2,
         0,
         [](const EpisodeWorld& w) { return Gone(w, "GasCan"); },
         "R4 gas can taken"},
        {4,
         2,
         {2},
         0,
         2,
         [](const EpisodeWorld& w) { return w.Shown("Lights") && w.Playing("FX_PowerGenerator"); },
         "R4 generator running"},
        {8,
         2,
         {1, 2, 3, 4},
         1,
         0,
         [](const EpisodeWorld& w) { return Gone(w, "PasswordNote"); },
         "R8 note taken"},
        {8,
         2,
         {1, 2, 3, 4},
         2,
         0,
         [](const EpisodeWorld& w) { return Gone(w, "Adapter"); },
         "R8 adapter taken"},
        {8,
         2,
         {1, 2, 3, 4},
         3,
         0,
         [](const EpisodeWorld& w) { return Gone(w, "BlackLight"); },
         "R8 black light taken"},
        {8,
         2,
         {1, 2, 3, 4},
         4,
         0,
         [](const EpisodeWorld& w) { return Gone(w, "CarKeys"); },
         "R8 car keys taken"},
        {8,
         2,
         {1, 2, 3, 4},
         0,
         2,
         [](const EpisodeWorld& w) { return w.Shown("Lights"); },
         "R8 lights on"},
        {9,
         3,
         {1},
         1,
         0,
         [](const EpisodeWorld& w) { return Gone(w, "HandGun"); },
         "R9 hand gun taken"},
    };
    return cases;
}

// Leaves the room's record (and the global record) as an earlier visit would have.
void Prepare(EpisodeWorld& world, const StateCase& c, bool changed) {
    RoomSetting setting(SharedString("R" + std::to_string(c.room)), {});
    for (int id : c.stateIds) {
        // Only the state under test becomes true. For a global case c.state is 0, which matches no
        // id, so the room's own states all stay false.
        setting.States().push_back(
            std::make_shared<RoomState>(RoomState{id, changed && id == c.state, {}}));
    }
    // Has to happen before the room is entered, because the entry reads this record.
    world.controller().SaveRoomSetting(setting);
    if (changed && c.global != 0) {
        world.SetGlobal(c.global);
    }
}

TEST(RoomStates, EveryRoomShowsEachStateAsItWasLeft) {
    for (const StateCase& c : Cases()) {
        // The false run guards against a predicate that holds whatever the state is.
        for (bool changed : {false, true}) {
            EpisodeWorld world;
            Prepare(world, c, changed);
            world.EnterFrom(c.room, c.from);
            EXPECT_EQ(c.shows(world), changed) << c.what << (changed ? " true" : " false");
        }
    }
}

TEST(RoomStates, AFreshRoomCreatesItsStatesFalseAndShowsNoneOfThem) {
    for (const StateCase& c : Cases()) {
        EpisodeWorld world;
        world.EnterFrom(c.room, c.from);
        const std::string room = "R" + std::to_string(c.room);
        // Stops the whole test when the entry stored no record, since the loop below reads through
        // this pointer.
        ASSERT_NE(world.controller().FindRoomSetting(room), nullptr) << room;
        std::vector<int> ids;
        for (const auto& state : world.controller().FindRoomSetting(room)->States()) {
            ids.push_back(state->Id);
            EXPECT_FALSE(state->IsChanged) << room;
        }
        // Compares the order as well as the ids, so an extra, missing or moved state fails here.
        EXPECT_EQ(ids, c.stateIds) << room;
        EXPECT_FALSE(c.shows(world)) << c.what;
    }
}

TEST(RoomStates, AContinuedGameShowsEachStateAsItWasSaved) {
    for (const StateCase& c : Cases()) {
        EpisodeWorld world;
        Prepare(world, c, true);
        world.EnterFrom(c.room, c.from);
        // Saved while standing in the room, then the records are wiped and the neighbour is
        // entered. Only the loaded file can bring back both the room and its state.
        world.controller().SaveGame();
        world.controller().ResetGameSettings();
        world.EnterFrom(c.from, c.room);
        ASSERT_TRUE(world.controller().LoadGame()) << c.what;
        // Gives the load time to change the scene before its name is checked.
        world.Frames(1);
        world.RunSeconds(1);
        ASSERT_EQ(world.SceneName(), "E1_R" + std::to_string(c.room)) << c.what;
        EXPECT_TRUE(c.shows(world)) << c.what;
    }
}

} // namespace
