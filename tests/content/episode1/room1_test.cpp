/*
 * Plays room 1 through simulated swipes, taps and waiting, from the hanging character to the open
 * door. The steps build on each other: swinging gets the knife, the knife cuts the rope, the end
 * of that scene enables walking, the bag opens the way and the inventory, and the keypad code
 * unlocks the door. Room1Test offers shortcuts to the later stages. Other tests start from
 * prepared room records or a saved game and check that the room matches them, and the last ones
 * let the countdown run out.
 */
#include "content/episode1/BackPack.h"
#include "content/episode1/E1_R0_Gameplay.h"
#include "core/GameController.h"
#include "interaction/DoorInteraction.h"
#include "interaction/UseKeypad.h"
#include "inventory/InventoryButton.h"
#include "inventory/InventoryManager.h"
#include "inventory/ItemSlot.h"
#include "navigation/NavNode.h"
#include "navigation/Player.h"
#include "platform/render.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "presentation/AudioManager.h"
#include "presentation/ReverseTimer.h"
#include "support/NavTestRoom.h"
#include "support/Room1World.h"
#include "support/UiTaps.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::Vec2;
using platform::Vec3;

namespace {

using Held = Item::ItemState;

// Googletest builds a new fixture for each test, so each starts with its own Room1World and must
// play up to the stage it needs.
struct Room1Test : ::testing::Test {
    Room1World world;

    // The cut-scene counts as running for as long as its object can be found in the scene.
    bool cutSceneRunning() const { return platform::Scenes().Find("PlayableCutScene") != nullptr; }
    // Hidden here means a local scale of zero. Only the object's own scale is read, not its
    // parents', and the name must exist because the result of Find is used unchecked.
    bool shown(const std::string& name) const {
        return platform::Scenes().Find(name)->transform().localScale != Vec3::Zero();
    }
    bool inventoryInterfaceShown() const {
        return GlobalProperties::InventoryButton()->transform().localScale != Vec3::Zero() &&
               GlobalProperties::UsingSlot()->transform().localScale != Vec3::Zero();
    }
    // Plays from a new game to the character standing in room 1 with the bag taken.
    void PlayToTheBag() {
        // The order matters: she hangs until the rope scene is over, and cannot walk to the bag
        // before that.
        world.EnterRoom1();
        world.PlayRopeScene();
        world.TakeBag();
    }
    // Walks to the door and opens its keypad.
    void OpenKeypad() {
        world.TapObject("Door");
        // The panel opens only after the walk to the door. A failed ASSERT leaves this helper but
        // not the calling test, which goes on with the panel closed.
        ASSERT_TRUE(world.RunUntil([this] { return shown("KeypadContainer"); }));
        world.RunSeconds(0.3);
    }
};

const std::vector<std::string> kBagLinesEn = {
    "It's better to take this bag with me!",
    "If I find a useful thing I can carry it in this bag."};

} // namespace

TEST_F(Room1Test, ANewGameStartsWithFiveFalseStatesTheLockedDoorAndTheHangingCharacter) {
    world.EnterRoom1();
    for (int id = 1; id <= 5; ++id) {
        EXPECT_FALSE(world.stateTrue(id)) << id;
    }
    EXPECT_EQ(world.controller().FindRoomSetting("R1")->States().size(), 5u);
    // Door and keypad are enabled in turn: while the code is missing, a tap on the door must reach
    // the keypad, not lead out.
    EXPECT_FALSE(world.room().doorInteraction->IsEnabled);
    EXPECT_TRUE(world.room().useKeyPad->IsEnabled);
    EXPECT_FALSE(shown("KeypadContainer"));
    EXPECT_EQ(world.slotAlpha("BackPack"), 0);
    EXPECT_FALSE(inventoryInterfaceShown());
    EXPECT_FALSE(GlobalProperties::AllowPickup());
    EXPECT_FALSE(world.agent().isEnabled);
    EXPECT_EQ(world.animator().currentStateName(), "Hang");
    EXPECT_TRUE(Near(world.agent().transform().position().xy(), Room1Setting::kStart));
    EXPECT_TRUE(
        GlobalProperties::AudioManager()->FindMusic("Music_Background")->source->isPlaying());
    // Entering the room must not write a save by itself; later tests count from this zero.
    EXPECT_EQ(world.saves, 0);
}

TEST_F(Room1Test, SwipesSwingHerToTheKnifeEvenWhileInputIsLocked) {
    world.EnterRoom1();
    // The lock is set on purpose, to show that the swing does not depend on input being free.
    world.controller().isInputLocked = true;
    world.Swing(1.5);
    ASSERT_TRUE(
        world.RunUntil([this] { return world.animator().IsCurrentStateTagged("CanUseKnife"); }));
    EXPECT_TRUE(world.stateTrue(Room1Setting::kKnifeTaken));
    EXPECT_TRUE(GlobalProperties::Inventory()->Holds("E1R1Knife"));
    EXPECT_FALSE(shown("TapIconContainer"));
    EXPECT_FALSE(shown("Knife"));
}

TEST_F(Room1Test, ASwipeTooShortToReachTheKnifeSwingsAndReturnsToHanging) {
    world.EnterRoom1();
    // A fifth of the 1.5 used to reach the knife.
    world.Swing(0.3);
    world.RunSeconds(1);
    EXPECT_EQ(world.animator().currentStateName(), "Hang");
    EXPECT_FALSE(world.stateTrue(Room1Setting::kKnifeTaken));
}

TEST_F(Room1Test, ARopeTapBeforeSheHoldsTheKnifeDoesNothing) {
    world.EnterRoom1();
    world.TapObject("RopeCollider");
    world.RunSeconds(2);
    EXPECT_EQ(world.animator().currentStateName(), "Hang");
    // Beyond the unchanged animation, no trigger may stay pending, since it could start the cut
    // later, once she does hold the knife.
    EXPECT_FALSE(world.animator().IsTriggerSet("CutRope"));
}

TEST_F(Room1Test, CuttingTheRopeDropsHerAndHandsOverToPlayWithTheMilestoneSave) {
    world.EnterRoom1();
    world.Swing(1.5);
    // The rope takes a tap only once she holds the knife, so the tap has to wait for this
    // animation state.
    ASSERT_TRUE(
        world.RunUntil([this] { return world.animator().IsCurrentStateTagged("CanUseKnife"); }));
    world.TapObject("RopeCollider");
    ASSERT_TRUE(
        world.RunUntil([this] { return world.animator().currentStateName() == "Fall"; }, 1));
    world.RunSeconds(0.5);
    EXPECT_TRUE(shown("CutRope"));
    EXPECT_EQ(world.slotAlpha("Rope"), 0);
    ASSERT_TRUE(world.RunUntil([this] { return world.stateTrue(Room1Setting::kCutSceneDone); }));
    EXPECT_TRUE(world.agent().isEnabled);
    EXPECT_EQ(world.room().cutScenestate, 1);
    EXPECT_FALSE(cutSceneRunning());
    // One more frame is allowed between the state being set and the check that she stands idle.
    world.Frames(1);
    EXPECT_EQ(world.animator().currentStateName(), "Idle");
    EXPECT_NEAR(world.agent().transform().position().x, 6.8f, 0.1f);
    EXPECT_EQ(world.saves, 1);
    const SaveGame saved = world.savedRecord();
    std::shared_ptr<RoomSetting> room1;
    // Looks at the record read back from the save, not at the running game. The list can hold null
    // entries, hence the test before the name is read.
    for (const auto& setting : *saved.RoomSettings) {
        if (setting && setting->RoomName == "R1") {
            room1 = setting;
        }
    }
    ASSERT_TRUE(room1);
    // States 2 and 4 are the knife and the finished scene. The save must be written after both are
    // set; without state 4 a continued game would start the rope scene again.
    EXPECT_TRUE(room1->FindState(2)->IsChanged);
    EXPECT_TRUE(room1->FindState(4)->IsChanged);
}

TEST_F(Room1Test, TheEndOfTheRopeSceneAfterTheAcidRoomWritesNoSave) {
    // The one difference from an ordinary run: with state 5 of the "*" record set beforehand, the
    // scene still completes but its save is left out.
    world.controller().FindRoomSetting("*")->FindState(5)->IsChanged = true;
    world.EnterRoom1();
    world.PlayRopeScene();
    EXPECT_TRUE(world.stateTrue(Room1Setting::kCutSceneDone));
    EXPECT_EQ(world.saves, 0);
}

TEST_F(Room1Test, TheBagHoldsHerBackAndSaysItsTwoLinesOnce) {
    world.EnterRoom1();
    world.PlayRopeScene();
    world.TapWorld({2, -1.3f});
    world.RunSeconds(8);
    // The tap was at x = 2, but she stops at 4.4 because the bag has not been taken.
    EXPECT_NEAR(world.agent().transform().position().x, 4.4f, 1e-3);
    EXPECT_EQ(world.lines, kBagLinesEn);
    world.TapWorld({1, -1.3f});
    world.RunSeconds(8);
    EXPECT_NEAR(world.agent().transform().position().x, 4.4f, 1e-3);
    // Each attempt to pass says the two lines once: 2 from the first walk and 2 from the second.
    EXPECT_EQ(world.lines.size(), 4u);
}

TEST_F(Room1Test, TheBagsLinesAreInPersianForAPersianPlayer) {
    world.controller().Language = "FA";
    world.EnterRoom1();
    world.PlayRopeScene();
    world.TapWorld({2, -1.3f});
    world.RunSeconds(8);
    EXPECT_EQ(world.lines,
              (std::vector<std::string>{
                  platform::ShapeRtl("بهتره این کیف رو بردارم!"),
                  platform::ShapeRtl("اگه وسیله بدرد بخوری پیدا شد می تونم توش نگهدارم!")}));
}

TEST_F(Room1Test, ATapOnTheBagSuppressesItsLinesAndTakingItShowsTheInventory) {
    world.EnterRoom1();
    world.PlayRopeScene();
    world.TakeBag();
    // Going to the bag itself must not count as an attempt to walk past it.
    EXPECT_TRUE(world.lines.empty());
    EXPECT_TRUE(world.stateTrue(Room1Setting::kBackPackTaken));
    for (const char* slot : {"BackPack", "BackPackBandLeft", "BackPackBandRight"}) {
        EXPECT_EQ(world.slotAlpha(slot), 1) << slot;
    }
    EXPECT_TRUE(inventoryInterfaceShown());
    EXPECT_TRUE(GlobalProperties::AllowPickup());
    world.TapWorld({-2, -1.3f});
    world.RunSeconds(5);
    // Goes well beyond the 4.4 where she was held before, with 0.1 of slack around the target of
    // -2.
    EXPECT_LT(world.agent().transform().position().x, -1.9f);
}

TEST_F(Room1Test, TheCrowbarIsPickedUpAndOpensTheBoardWithTheDoorCode) {
    PlayToTheBag();
    world.TapObject("Crowbar");
    ASSERT_TRUE(world.RunUntil([] { return GlobalProperties::Inventory()->Holds("E1R1Crowbar"); }));
    world.RunSeconds(1.5);
    EXPECT_TRUE(world.stateTrue(Room1Setting::kCrowbarTaken));
    // Holding the crowbar is not the whole step; the test also chooses it before tapping the
    // board.
    world.ChooseItem("E1R1Crowbar");
    world.TapObject("Board");
    ASSERT_TRUE(world.RunUntil([this] { return shown("BoardCloseUp"); }));
    EXPECT_TRUE(shown("BoardBackButton"));
    // The same code that the keypad test types; changing one without the other would leave the
    // player with a wrong clue.
    EXPECT_EQ(
        platform::Scenes().Find("BoardCloseUp/BloodCode")->GetComponent<platform::UIText>()->text,
        "8261");
    world.RunSeconds(0.5);
    EXPECT_TRUE(world.controller().isInputLocked);
    // Whoever holds the lock, the back button releases it.
    world.controller().isInputLocked = true;
    world.Tap(platform::Scenes()
                  .Find("BoardBackButton")
                  ->GetComponent<platform::UIImage>()
                  ->screenRect()
                  .Center());
    EXPECT_FALSE(shown("BoardCloseUp"));
    EXPECT_FALSE(world.controller().isInputLocked);
}

TEST_F(Room1Test, TheKeypadOpensOn8261AndTheDoorLeadsToRoom2) {
    PlayToTheBag();
    OpenKeypad();
    world.TypeDoorCode("8261");
    EXPECT_TRUE(world.stateTrue(Room1Setting::kDoorCodeEntered));
    // The rope scene wrote the first save and the accepted code writes the second.
    EXPECT_EQ(world.saves, 2);
    ASSERT_TRUE(world.RunUntil([this] { return !shown("KeypadContainer"); }, 2));
    EXPECT_TRUE(world.room().doorInteraction->IsEnabled);
    // The first tap on the door opened the keypad; with doorInteraction now enabled, the same tap
    // leads out.
    world.TapObject("Door");
    ASSERT_TRUE(world.RunUntil([this] { return world.activeScene() == "E1_R2"; }));
}

TEST_F(Room1Test, AWrongCodeShowsErrAndATapBesideTheKeysClosesThePanel) {
    PlayToTheBag();
    OpenKeypad();
    world.TypeDoorCode("1234");
    const platform::Transform* err =
        platform::Scenes().Find("KeypadContainer")->transform().Find("Keypad/ERR");
    ASSERT_NE(err, nullptr);
    // The error sign is checked through its active flag, unlike the panels, which are hidden by
    // scale.
    EXPECT_TRUE(err->gameObject().activeSelf());
    EXPECT_FALSE(world.stateTrue(Room1Setting::kDoorCodeEntered));
    world.RunSeconds(1.5);
    // A screen point beside the keys, unlike the world positions passed to TapWorld.
    world.Tap({960, 200});
    EXPECT_FALSE(shown("KeypadContainer"));
}

TEST_F(Room1Test, ATapOnAKeyLeavesThePanelOpen) {
    PlayToTheBag();
    OpenKeypad();
    // A single digit, so the code is still incomplete and the tap on the key is the one thing that
    // could close the panel.
    world.TypeDoorCode("8");
    EXPECT_TRUE(shown("KeypadContainer"));
}

TEST_F(Room1Test, TheFirstVisitPlacesTheCharacterAtTheStartWhateverAnEarlierGameLeft) {
    // Leftover entry values that differ from the room's start; if any were still used, she would
    // appear at the wrong place or on the wrong nodes.
    GlobalProperties::SetEntryRoomPosition(Vec3{-3, -1.3f, 0});
    GlobalProperties::SetEntryOriginNode("Node (5)");
    GlobalProperties::SetEntryDestinationNode("Node (6)");
    GlobalProperties::SetEntryPathName("Path (1)");
    world.EnterRoom1();
    EXPECT_TRUE(Near(world.agent().transform().position().xy(), Room1Setting::kStart));
    ASSERT_NE(world.agent().originNode.get(), nullptr);
    EXPECT_EQ(world.agent().originNode->gameObject().name, "Node (1)");
    EXPECT_EQ(GlobalProperties::EntryDirection(), GlobalProperties::Direction::Right);
    // A positive x scale faces right and a negative one faces left.
    EXPECT_GT(world.agent().transform().localScale.x, 0);
}

// The tap hand rests out of sight; help asked for while she hangs points it at the rope.
TEST_F(Room1Test, HelpWhileSheHangsPointsTheHandAtTheRopeWithTheKnifeHint) {
    world.EnterRoom1();
    EXPECT_FALSE(shown("TapIconContainer/Hand"));
    TapUi(world, "Canvas/PuzzleHelpButton");
    world.RunSeconds(1);
    EXPECT_TRUE(shown("TapIconContainer/Hand"));
    EXPECT_EQ(world.lines, (std::vector<std::string>{"You can release yourself with that knife."}));
    world.RunSeconds(5);
    EXPECT_FALSE(shown("TapIconContainer/Hand"));
}

TEST_F(Room1Test, AGhostLevelWithTheCharacterFacesRight) {
    world.EnterRoom1();
    platform::GameObject& ghost = *platform::Scenes().Find("EL_Ghost");
    // At 0.5 the ghost is right of her and faces left; at -0.5 it is left of her and faces right.
    // The offset 0 pins down the tie, which goes to the right.
    for (const auto& [dx, facesRight] :
         {std::pair{0.0f, true}, std::pair{0.5f, false}, std::pair{-0.5f, true}}) {
        // Turned the wrong way first, so the check passes only if the frame really turns the
        // ghost.
        ghost.transform().localScale.x = facesRight ? -1.0f : 1.0f;
        const float x = world.agent().transform().position().x + dx;
        ghost.transform().SetPosition({x, -0.3f, 0});
        world.Frames(1);
        EXPECT_EQ(ghost.transform().localScale.x > 0, facesRight) << dx;
    }
}

TEST_F(Room1Test, ReenteringShowsTheRoomAsItsStatesDescribe) {
    const struct {
        const char* name;
        std::vector<bool> states;
    } cases[] = {
        {"nothing done", {false, false, false, false, false}},
        {"rope scene done", {false, true, false, true, false}},
        {"bag and crowbar taken", {true, true, true, true, false}},
        {"everything done", {true, true, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world.controller().ResetGameSettings();
        RoomSetting record("R1", {});
        for (int id = 1; id <= 5; ++id) {
            // Ids run from 1 and the vector from 0. In order the states stand for the crowbar, the
            // knife, the bag, the finished rope scene and the entered door code.
            record.States().push_back(
                std::make_shared<RoomState>(RoomState{id, c.states[id - 1], {}}));
        }
        world.controller().SaveRoomSetting(record);
        // The world is shared by the cases, so the count is taken just before entering and
        // compared with the one after, rather than with zero.
        const int saves = world.saves;
        world.EnterRoom1();
        // Comparing two truth values checks both directions: the item must be in the inventory
        // when its state is set and must not be when it is clear.
        EXPECT_EQ(world.item("Crowbar").stateProperty() == Held::InInventory, c.states[0]);
        EXPECT_EQ(world.item("Knife").stateProperty() == Held::InInventory, c.states[1]);
        EXPECT_EQ(world.item("BackPack").stateProperty() == Held::InInventory, c.states[2]);
        EXPECT_EQ(inventoryInterfaceShown(), c.states[2]);
        EXPECT_EQ(GlobalProperties::AllowPickup(), c.states[2]);
        EXPECT_EQ(world.slotAlpha("BackPack") == 1, c.states[2]);
        EXPECT_EQ(cutSceneRunning(), !c.states[3]);
        EXPECT_EQ(world.agent().isEnabled, c.states[3]);
        EXPECT_EQ(world.room().doorInteraction->IsEnabled, c.states[4]);
        EXPECT_EQ(world.room().useKeyPad->IsEnabled, !c.states[4]);
        EXPECT_EQ(world.saves, saves);
        // Entering must reuse the five stored states, not add a second set to them.
        EXPECT_EQ(world.controller().FindRoomSetting("R1")->States().size(), 5u);
    }
}

TEST_F(Room1Test, AContinuedGameShowsRoom1AsItWasSaved) {
    PlayToTheBag();
    world.TapObject("Crowbar");
    ASSERT_TRUE(world.RunUntil([] { return GlobalProperties::Inventory()->Holds("E1R1Crowbar"); }));
    world.RunSeconds(1.5);
    world.controller().SaveGame();
    // Clears the states and the inventory and moves to another room, so whatever the checks below
    // find must have come from the save.
    world.controller().ResetGameSettings();
    GlobalProperties::Inventory()->RemoveAllItem();
    world.EnterRoom("E1_R2");
    ASSERT_TRUE(world.controller().LoadGame());
    world.Frames(3);
    ASSERT_EQ(world.activeScene(), "E1_R1");
    EXPECT_EQ(world.item("Crowbar").stateProperty(), Held::InInventory);
    EXPECT_EQ(world.item("Knife").stateProperty(), Held::InInventory);
    EXPECT_EQ(world.item("BackPack").stateProperty(), Held::InInventory);
    EXPECT_FALSE(cutSceneRunning());
    EXPECT_TRUE(GlobalProperties::Inventory()->Holds("E1R1Crowbar"));
    EXPECT_TRUE(inventoryInterfaceShown());
    EXPECT_FALSE(world.room().doorInteraction->IsEnabled);
    EXPECT_EQ(world.slotAlpha("Rope"), 0);
}

TEST_F(Room1Test, ATimeOutOutsideRoom5EndsTheGameThroughThePlayer) {
    world.EnterRoom1();
    world.PlayRopeScene();
    ReverseTimer& timer = *GlobalProperties::ReverseTimer();
    timer.minutes = 0;
    timer.seconds = 2;
    timer.StartTimer();
    // The two-second countdown has a limit of 5 to end in; the flag is then checked before the
    // change to the game-over scene, which gets a limit of its own.
    ASSERT_TRUE(world.RunUntil(
        [this] { return world.agent().gameObject().GetComponent<Player>()->gameIsOver; }, 5));
    EXPECT_EQ(world.lines.back(), "Nooooooo!!!");
    EXPECT_TRUE(world.controller().isInputLocked);
    ASSERT_TRUE(world.RunUntil([this] { return world.activeScene() == "E1_GameOver"; }, 5));
}

TEST_F(Room1Test, ATimeOutInRoom5IsLeftToTheFuseBox) {
    world.EnterRoom1();
    world.PlayRopeScene();
    // Only the number changes; the loaded scene is still room 1. The number alone thus decides
    // that the player does not end the game.
    GlobalProperties::SetCurrentRoomNumber(5);
    ReverseTimer& timer = *GlobalProperties::ReverseTimer();
    timer.minutes = 0;
    timer.seconds = 1;
    timer.StartTimer();
    world.RunSeconds(3);
    // Shows that the countdown really ran out; otherwise the next check would pass merely because
    // nothing had happened yet.
    EXPECT_TRUE(timer.timeout);
    EXPECT_FALSE(world.agent().gameObject().GetComponent<Player>()->gameIsOver);
}
