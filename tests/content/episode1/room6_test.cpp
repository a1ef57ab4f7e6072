/*
 * Drives the room with the locked left door, the blueprint, the hose and the lights through
 * simulated taps, and checks spoken lines, stored states and which elements are shown. The door
 * carries three components that must change together: its normal interaction, the control that
 * speaks the locked line, and the crowbar use. Hidden interface elements and room objects are
 * mostly recognised by a scale of zero.
 */
#include "content/episode1/E1_R6_LeftDoorControl.h"
#include "content/episode1/E1_R6_UseCrowbarOnDoor.h"
#include "interaction/DoorInteraction.h"
#include "inventory/Item.h"
#include "inventory/ItemSlot.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "support/EpisodeRooms.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using Lines = std::vector<std::string>;

namespace {

constexpr const char* kLocked = "It's locked. It won't budge.";
constexpr const char* kOpen = "It's open.";
constexpr const char* kSafeHint =
    "Maybe there is a connection between these numbers and the password of the safe.";

struct Room6Test : ::testing::Test {
    EpisodeWorld world;

    void Enter() { world.EnterFrom(6, 2); }
    DoorInteraction& leftDoor() const {
        return *world.Object("LeftDoor").GetComponent<DoorInteraction>();
    }
    // Requires all three components to agree, as opened() does the other way round. A
    // half-switched door satisfies neither, so !locked() doesn't mean opened.
    bool locked() const {
        const auto& door = world.Object("LeftDoor");
        return !leftDoor().IsEnabled && door.GetComponent<E1_R6_LeftDoorControl>()->IsEnabled &&
               door.GetComponent<E1_R6_UseCrowbarOnDoor>()->IsEnabled;
    }
    bool opened() const {
        const auto& door = world.Object("LeftDoor");
        return leftDoor().IsEnabled && !door.GetComponent<E1_R6_LeftDoorControl>()->IsEnabled &&
               !door.GetComponent<E1_R6_UseCrowbarOnDoor>()->IsEnabled;
    }
    void OpenBluePrint() {
        world.TapObject("BluePrint");
        // The back button starts at scale zero; waiting until it has grown ensures that
        // CloseBluePrint has something to tap.
        ASSERT_TRUE(world.RunUntil(
            [this] { return world.Object("BluePrintBackButton").transform().localScale.x > 0; }));
    }
    void CloseBluePrint() {
        world.TapElement("BluePrintBackButton");
        world.RunSeconds(0.2);
    }
};

} // namespace

TEST_F(Room6Test, TheLockedDoorSaysSoAtEveryTryAndStaysLocked) {
    Enter();
    ASSERT_TRUE(locked());
    world.TapObjectAndSettle("LeftDoor");
    EXPECT_EQ(world.lines, Lines{kLocked});
    // Walks the character away, so the second try at the door is a fresh approach and not a
    // repeated tap on the spot.
    world.TapObjectAndSettle("Hose");
    world.TapObjectAndSettle("LeftDoor");
    EXPECT_EQ(world.lines, (Lines{kLocked, kLocked}));
    EXPECT_TRUE(locked());
    EXPECT_FALSE(world.RoomState("R6", 2));
}

TEST_F(Room6Test, TheCrowbarHeldAtTheDoorOpensItWithoutTheLockedLine) {
    Enter();
    int cranks = 0;
    auto started = world.engine->audio().started.Subscribe(
        [&cranks](const platform::AudioSource&, const platform::AudioClip& clip) {
            cranks += clip.name == "FX_CrowbarCrank" ? 1 : 0;
        });
    world.Hold("E1R1Crowbar");
    world.TapObjectAndSettle("LeftDoor");
    world.RunSeconds(1);
    EXPECT_EQ(cranks, 1);
    // The whole log is compared, so a locked line before or after this one would fail as well.
    EXPECT_EQ(world.lines, Lines{kOpen});
    EXPECT_TRUE(opened());
    EXPECT_TRUE(world.RoomState("R6", 2));
    // The slot is emptied in addition to the item leaving the inventory; otherwise the used
    // crowbar would still be in hand.
    EXPECT_EQ(GlobalProperties::UsingSlot()->item, nullptr);
    // Its last use: the nine tiles are kept for what is still to come (the watch above all).
    EXPECT_FALSE(world.Holds("E1R1Crowbar"));
    EXPECT_FALSE(world.controller().isInputLocked);

    world.TapObject("LeftDoor");
    ASSERT_TRUE(world.RunUntil([this] { return world.SceneName() == "E1_R7"; }));
}

// The crowbar use here counts its action as ended as soon as it plays, so it empties the using
// slot and says "It's open." while the locked-door control still waits for the same action.
TEST_F(Room6Test, TheLockedLineIsDecidedAtTheTapAndNeverFollowsItsOpen) {
    Enter();
    auto& control = *world.Object("LeftDoor").GetComponent<E1_R6_LeftDoorControl>();
    // Changed before the tap, since the interaction runs with the tag it finds then.
    world.Object("LeftDoor").GetComponent<E1_R6_UseCrowbarOnDoor>()->animationTag = "Crank";
    world.Hold("E1R1Crowbar");
    world.TapObjectAndSettle("LeftDoor");
    world.RunSeconds(2);
    EXPECT_EQ(world.lines, Lines{kOpen});
    // Shows that the control did finish. Without this, the missing locked line could just mean
    // that it was still waiting.
    EXPECT_TRUE(control.InteractionComplete);
}

TEST(Room6, ClosingTheBluePrintRemindsOfTheSafeOnlyWhileRoomSevenHoldsItShut) {
    struct Case {
        const char* name;
        bool room7Entered;
        bool safeOpened;
        Lines expected;
    };
    for (const Case& c :
         {Case{"room 7 never entered", false, false, {}},
          Case{"safe still shut", true, false, {kSafeHint}}, Case{"safe open", true, true, {}}}) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps stored rooms and spoken lines from reaching the next
        // one.
        EpisodeWorld fresh;
        // No record at all stands for a room never entered, which differs from a record with state
        // 1 false, the safe still shut.
        if (c.room7Entered) {
            fresh.StoreRoom("R7", {{1, c.safeOpened}, {2, false}, {3, false}, {4, false}});
        }
        fresh.EnterFrom(6, 2);
        fresh.TapObject("BluePrint");
        ASSERT_TRUE(fresh.RunUntil([&fresh] { return fresh.Scale("BluePrintBackButton") > 0; }));
        fresh.TapElement("BluePrintBackButton");
        fresh.RunSeconds(0.2);
        EXPECT_EQ(fresh.lines, c.expected);
    }
}

TEST_F(Room6Test, TheBluePrintOpensOverTheRoomWithInputLockedAndClosesByItsBackButton) {
    Enter();
    OpenBluePrint();
    world.RunSeconds(0.5);
    EXPECT_TRUE(world.Object("BluePrintContainer").activeSelf());
    EXPECT_FLOAT_EQ(world.Scale("BluePrintBackButton"), 0.5f);
    EXPECT_EQ(world.Scale("InventoryButton"), 0);
    EXPECT_EQ(world.Scale("UsingSlot"), 0);
    EXPECT_EQ(world.Scale("SettingsButtonContainer"), 0);
    EXPECT_TRUE(world.controller().isInputLocked);

    CloseBluePrint();
    // Once closed, the container is no longer found by name. The second opening below checks that
    // it comes back all the same.
    EXPECT_EQ(platform::Scenes().Find("BluePrintContainer"), nullptr);
    EXPECT_EQ(world.Scale("BluePrintBackButton"), 0);
    EXPECT_GT(world.Scale("InventoryButton"), 0);
    // The button returns to its own scale of 0.7, not to 1, so closing has to restore the earlier
    // value.
    EXPECT_FLOAT_EQ(world.Scale("SettingsButtonContainer"), 0.7f);
    EXPECT_FALSE(world.controller().isInputLocked);

    OpenBluePrint();
    EXPECT_TRUE(world.Object("BluePrintContainer").activeSelf());
}

TEST_F(Room6Test, TheBluePrintFollowsADrag) {
    Enter();
    OpenBluePrint();
    platform::GameObject& container = world.Object("BluePrintContainer");
    const platform::Vec3 start = container.transform().position();
    world.Press({900, 500});
    // Thirty small moves from x = 900 to 1190 make a drag over several frames instead of a single
    // jump.
    for (int i = 0; i < 30; ++i) {
        world.MoveTo({900.0f + 10.0f * static_cast<float>(i), 500});
    }
    world.Release();
    EXPECT_GT(container.transform().position().x, start.x);
}

TEST_F(Room6Test, TheHoseTakenStaysInTheInventory) {
    Enter();
    world.TapObjectAndSettle("Hose");
    EXPECT_TRUE(world.Holds("E1R6Hose"));
    EXPECT_TRUE(world.RoomState("R6", 1));
    // The second entry builds the room from its stored state, where the taken hose must stay
    // hidden.
    world.EnterFrom(6, 7);
    EXPECT_EQ(world.Scale("Hose"), 0);
}

TEST_F(Room6Test, TheLightsBurnOnlyWithTheGenerator) {
    Enter();
    EXPECT_EQ(world.Scale("Lights"), 0);
    // Sets by hand the global that running the generator sets, then enters again, because the
    // first visit began without power.
    world.SetGlobal(2);
    world.EnterFrom(6, 2);
    EXPECT_EQ(world.Scale("Lights"), 1);
}
