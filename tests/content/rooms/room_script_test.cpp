/*
 * Tests the RoomScript base class through a small room of its own, registered as the scene E1_R95
 * with the record name RT. TestRoomScript notes each state it is asked to apply, and the fixture
 * counts the saves and reads the stored record. Together they show how states are created, taken
 * over from a record, repaired and changed by events. Every entry builds a new script object,
 * while the record lives on in the controller. That is what tells a first visit from a later one.
 */
#include "base/GameGlobalProperties.h"
#include "content/rooms/RoomScript.h"
#include "core/GameController.h"
#include "inventory/InventoryManager.h"
#include "inventory/Item.h"
#include "platform/animation.h"
#include "presentation/PuzzleHelp.h"
#include "support/InteractionRooms.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// A room of three states: 1 set by the crowbar's pick-up, 2 a milestone set when a subtitle
// sequence ends, 3 by nothing. Applying state 1 puts the crowbar on the floor or in the inventory.
class TestRoomScript : public RoomScript {
public:
    // The order of the ids is the order in which missing states are created.
    TestRoomScript() : RoomScript("RT", {1, 2, 3}) {}

    // Set by the builder, as every room's objects are.
    Item* crowbar = nullptr;
    // One entry for each state applied, the id followed by t or f: state 1 when changed gives
    // "1t".
    std::vector<std::string> applied;
    int firstVisits = 0;

protected:
    // The crowbar must be set by the time this runs, and the builder sets it only after
    // AddComponent has returned. The last argument, true, makes state 2 a milestone, which may
    // also write a save.
    void Subscribe() override {
        ListenToPickup(crowbar, [this] { SetState(1); });
        SetStateOn(GlobalProperties::GameController()->OnAllSubtitlesEnded, 2, true);
    }
    void OnFirstVisit() override { ++firstVisits; }
    // Called for unchanged states too, so state 1 places the crowbar in both cases; the other
    // states are only noted.
    void ApplyState(const RoomState& state) override {
        applied.push_back(std::to_string(state.Id) + (state.IsChanged ? "t" : "f"));
        if (state.Id == 1) {
            PlaceItem(crowbar, state.IsChanged);
        }
    }
};

// The interaction room is built first because the crowbar comes from it. The loop then hands its
// Item to the script, and without an object of that name the pointer stays null.
void BuildScriptRoom(platform::Scene& scene) {
    BuildInteractionRoom(scene);
    auto& script = scene.CreateObject("RoomScript").AddComponent<TestRoomScript>();
    for (const auto& object : scene.objects()) {
        if (object->name == "Crowbar") {
            script.crowbar = object->GetComponent<Item>();
        }
    }
}

struct RoomScriptTest : ::testing::Test {
    InteractionWorld world;
    int saves = 0;
    // Keeps the save listener alive for the whole test. As the last member it is destroyed first,
    // before the counter it raises.
    platform::Subscription saved;

    void SetUp() override {
        world.engine->scenes().Register("E1_R95", BuildScriptRoom);
        saved = world.controller().GameSaved.Subscribe([this](const std::string&) { ++saves; });
    }
    // The frame after the entry lets the script start, so its states are applied when this
    // returns.
    void Enter() {
        world.EnterRoom("E1_R95");
        world.Frames(1);
    }
    // Lets an empty subtitle sequence run out: the controller raises OnAllSubtitlesEnded.
    void EndASubtitleSequence() {
        world.controller().ShowSubTitle(true, {});
        world.Frames(1);
    }
    // Finds the script of the current scene, so it may be called only while the test room is
    // entered, and its result must not be kept across an entry.
    TestRoomScript& script() const {
        return *platform::Scenes().Find("RoomScript")->GetComponent<TestRoomScript>();
    }
    std::shared_ptr<RoomSetting> stored() const { return world.controller().FindRoomSetting("RT"); }
    // Same notation as the applied list. An empty slot is written as "null", so that a test can
    // see it was kept. A record must exist.
    std::vector<std::string> storedStates() const {
        std::vector<std::string> states;
        for (const auto& state : stored()->States()) {
            states.push_back(state ? std::to_string(state->Id) + (state->IsChanged ? "t" : "f")
                                   : "null");
        }
        return states;
    }
    void PickUpTheCrowbar() {
        // The crowbar lies on the floor at x = 1.5.
        world.TapAt(1.5f, InteractionWorld::kFloorY);
        ASSERT_TRUE(
            world.RunUntil([] { return GlobalProperties::Inventory()->Holds("E1R1Crowbar"); }));
    }
};

} // namespace

TEST_F(RoomScriptTest, TheFirstVisitCreatesTheStatesFalseAndStoresThem) {
    Enter();
    EXPECT_EQ(script().firstVisits, 1);
    EXPECT_EQ(script().applied, (std::vector<std::string>{"1f", "2f", "3f"}));
    EXPECT_EQ(storedStates(), (std::vector<std::string>{"1f", "2f", "3f"}));
    EXPECT_EQ(script().RoomName(), "RT");
}

TEST_F(RoomScriptTest, ALaterVisitTakesTheStoredStatesOverAndAppliesThem) {
    Enter();
    PickUpTheCrowbar();
    EXPECT_EQ(storedStates(), (std::vector<std::string>{"1t", "2f", "3f"}));
    Enter();
    // The counter belongs to the newly built script, so 0 means that the second entry did not
    // count as a first visit.
    EXPECT_EQ(script().firstVisits, 0);
    EXPECT_EQ(script().applied, (std::vector<std::string>{"1t", "2f", "3f"}));
    EXPECT_EQ(world.item("Crowbar").stateProperty(), Item::ItemState::InInventory);
}

TEST_F(RoomScriptTest, LiveAndStoredStatesAreTheSameRecords) {
    Enter();
    // The second entry takes the states from the record. Changing one through the script must then
    // show in the record, which a copy would not do.
    Enter();
    script().State(3)->IsChanged = true;
    EXPECT_TRUE(stored()->FindState(3)->IsChanged);
}

TEST_F(RoomScriptTest,
       AStoredRecordLackingStatesGetsThemFalseLosesForeignOnesAndItsHandlersStillRecord) {
    // Known states keep their place and missing ones are added behind them as false: a record with
    // only state 3 set becomes 3t, 1f, 2f. A null slot stays where it is, while state 9, which the
    // room does not have, is dropped.
    const struct {
        const char* name;
        RoomSetting::StateList states;
        std::vector<std::string> expected;
    } cases[] = {
        {"empty", {}, {"1f", "2f", "3f"}},
        {"only state 3", {std::make_shared<RoomState>(RoomState{3, true, {}})}, {"3t", "1f", "2f"}},
        {"a null and a foreign state",
         {nullptr, std::make_shared<RoomState>(RoomState{9, true, {}})},
         {"null", "1f", "2f", "3f"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world.controller().SaveRoomSetting(RoomSetting("RT", c.states));
        world.log.clear();
        Enter();
        EXPECT_EQ(storedStates(), c.expected);
        // Only the case that starts with a null slot also holds state 9, so only there may the
        // message appear.
        EXPECT_EQ(world.Logged("RT: left out saved states the room does not have: 9"),
                  c.expected.front() == "null");
        // Any stored record counts as an earlier visit, even an empty one.
        EXPECT_EQ(script().firstVisits, 0);
        // State 2 was missing from each of these records, so this shows that the event reaches the
        // state added on entry.
        EndASubtitleSequence();
        EXPECT_TRUE(stored()->FindState(2)->IsChanged);
    }
}

TEST_F(RoomScriptTest, AMilestoneWritesTheSaveFileOnlyBeforeTheAcidRoomWasEntered) {
    for (bool acidRoomEntered : {false, true}) {
        SCOPED_TRACE(acidRoomEntered);
        world.controller().ResetGameSettings();
        // The global record is stored under "*", and its state 5 stands for the acid room having
        // been entered. It is set after the reset, which would otherwise undo it, and before the
        // entry.
        world.controller().FindRoomSetting("*")->FindState(5)->IsChanged = acidRoomEntered;
        Enter();
        // The counter runs on across both rounds, so each round compares with its own starting
        // value.
        const int before = saves;
        EndASubtitleSequence();
        EXPECT_TRUE(stored()->FindState(2)->IsChanged);
        EXPECT_EQ(saves - before, acidRoomEntered ? 0 : 1);
    }
}

TEST_F(RoomScriptTest, AMilestoneWithoutAGlobalRecordStoresTheRoomAndWritesNothing) {
    Enter();
    // Removes the room's own record along with the global one. The check below can read state 2
    // only because the milestone stores the room again.
    world.controller().RoomSettings().clear();
    EndASubtitleSequence();
    EXPECT_TRUE(stored()->FindState(2)->IsChanged);
    EXPECT_EQ(saves, 0);
}

TEST_F(RoomScriptTest, ALeftRoomHearsNoMoreEvents) {
    Enter();
    // The old script goes with its scene and must stop listening; the record stays in the
    // controller, so it can still be read.
    world.EnterRoom("E1_R99");
    EndASubtitleSequence();
    EXPECT_FALSE(stored()->FindState(2)->IsChanged);
    EXPECT_EQ(saves, 0);
}

TEST_F(RoomScriptTest, EnteringARoomSendsTheHelpFigureAway) {
    platform::Animator& figure = *GameGlobalProperties::PuzzleHelper()->animator.get();
    // Puts the figure into another state first, so that finding it in Hide proves the entry sent
    // it there.
    figure.Play("Appear");
    Enter();
    EXPECT_EQ(figure.currentStateName(), "Hide");
}
