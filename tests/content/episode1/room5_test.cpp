/*
 * Plays the acid room from entry to ending with simulated taps and stepped time, then reads the
 * result from room states, the save count, spoken lines, sounds and scene names. GoogleTest builds
 * a new Room5Test, and so a new world, for each test. The common route is to hold the toolbox,
 * enter from a neighbouring room, let the countdown start, open the fuse box view, take out the
 * door's screws and cut two wires. The fixture's helpers wrap parts of that route, and many tests
 * differ only in where they break it off. The countdown is reached through GlobalProperties, so a
 * test can set its length before entering the room.
 */
#include "content/episode1/E1_R5_AcidTube.h"
#include "content/episode1/E1_R5_FuseBoxPuzzle.h"
#include "content/episode1/E1_R5_Gate.h"
#include "content/episode1/E1_R5_RoomSetting.h"
#include "content/episode1/GlobalAcidMachineTimer.h"
#include "core/GameController.h"
#include "interaction/UseItem.h"
#include "inventory/InventoryManager.h"
#include "navigation/NavAgent.h"
#include "navigation/NavNode.h"
#include "navigation/Player.h"
#include "platform/audio.h"
#include "platform/physics2d.h"
#include "platform/render.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "presentation/ReverseTimer.h"
#include "support/NavTestRoom.h"
#include "support/Room5World.h"
#include "support/UiTaps.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::Vec2;
using platform::Vec3;
using R5 = E1_R5_RoomSetting;

namespace {

// Compared as a whole with the log of spoken lines, so a third line, a repeat or a changed order
// fails the test.
const std::vector<std::string> kCountdownLines = {
    "If the time runs out, my body will be dissolved.", "I must stop the device."};
const std::string kStoppedLine = "The device is stopped working!";
const std::string kGateLine = "Hurry! We should see if this body is yours or not!";
constexpr Vec2 kEntryFromRoom9{-1, -2};

struct Room5Test : ::testing::Test {
    Room5World world;
    // Must stay declared before soundLog, as must world: the subscription's initializer uses the
    // engine and its callback writes here. Members are destroyed in reverse order, so the
    // subscription goes first.
    std::vector<std::string> sounds;
    platform::Subscription soundLog = world.engine->audio().started.Subscribe(
        [this](const platform::AudioSource&, const platform::AudioClip& clip) {
            sounds.push_back(clip.name);
        });

    // Counts starts since the fixture was built, not sounds still playing, so a test can prove
    // that something sounded exactly once.
    int Played(const std::string& name) const {
        return static_cast<int>(std::ranges::count(sounds, name));
    }
    int Said(const std::string& line) const {
        return static_cast<int>(std::ranges::count(world.lines, line));
    }
    bool GameIsOver() const {
        return world.agent().gameObject().GetComponent<Player>()->gameIsOver;
    }
    // Several tests call this before their first EnterFrom, to shorten the countdown before the
    // room sets itself up around it.
    ReverseTimer& countdown() const { return *GlobalProperties::ReverseTimer(); }
    bool DisplayVisible() const {
        return countdown().gameObject().GetComponent<GlobalAcidMachineTimer>()->visible;
    }
    // The shown texts that read as a countdown ("mm:ss").
    static std::vector<std::string> CountdownTextsShown() {
        // Searches all UIText objects rather than one known display, so a second copy of the
        // countdown shows up as a second entry.
        std::vector<std::string> shown;
        for (const platform::UIText* text :
             platform::Scenes().FindObjectsOfType<platform::UIText>()) {
            const std::string& t = text->text;
            // The length is tested first, which keeps the indexes in range. "04:59" passes; "4:59"
            // has four characters and is left out. Positions 1 and 3 aren't checked.
            if (text->visible() && t.size() == 5 && t[2] == ':' && std::isdigit(t[0]) &&
                std::isdigit(t[4])) {
                shown.push_back(t);
            }
        }
        return shown;
    }
    // From the disposal door to the fuse box's open door, the countdown running.
    void PlayToOpenDoor() {
        // Held before entering, because without the toolbox the view hides its tool tray and the
        // screws can't be worked. The helper ends with the view still open, so Cut can follow at
        // once.
        world.Hold("E1R3ToolBox");
        world.EnterFrom(5, 2);
        world.StartCountdown();
        world.OpenView();
        world.OpenFuseBoxDoor();
    }
    // Makes the attempt and asserts nothing, so it serves for right wires, wrong wires and wires
    // that must no longer react.
    void Cut(const std::string& wire) { world.UseTool("Pliers", wire); }
    // The second right wire is cut once `beforeLastCut` has run.
    void WinTheFuseBox(void (*beforeLastCut)(Room5Test&) = nullptr) {
        // Returns right after the winning cut, while the gate is still closed and the view still
        // shown. Tests that need the open gate run some seconds more. The hook is a plain function
        // pointer, so a lambda passed here can't capture; it gets the fixture as its argument
        // instead.
        PlayToOpenDoor();
        Cut("Yellow2");
        if (beforeLastCut != nullptr) {
            beforeLastCut(*this);
        }
        Cut("Blue1");
    }
    // Leaves through the disposal door and comes back through it; gives the time it left.
    double LeaveAndReturn() {
        // An open view locks the room's input, so it has to be closed before the door can be
        // tapped. The check is needed because the view also closes by itself about two seconds
        // after a win.
        if (world.ViewShown()) {
            TapUi(world, "FuseBoxBackButton");
        }
        world.TapObject("DisposalDoor");
        // EXPECT is used since GoogleTest's ASSERT macros need a function returning void, and this
        // one returns a time.
        EXPECT_TRUE(world.RunUntilScene("E1_R2"));
        // Read as soon as the other room is there, before the extra frames and the way back, so a
        // caller can measure how soon after a cut the room was left.
        const double leftAt = world.engine->time().time();
        world.Frames(2);
        world.EnterFrom(5, 2);
        return leftAt;
    }
    // Walks to the corpse with the watch in hand and uses it.
    void UseTheWatchOnTheCorpse() {
        world.Hold("E1R7Watch");
        world.TapObject("Corpse");
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        // The larger limit leaves time for the walk and for the use of the watch before the ending
        // loads.
        ASSERT_TRUE(world.RunUntilScene("E1_Ending", 20));
    }
};

} // namespace

TEST_F(Room5Test, AMilestoneElsewhereAfterTheFirstEntryWritesNoSave) {
    world.EnterFrom(5, 2);
    // The first entry accounts for the one save. Asserting it here makes the last check mean that
    // nothing was added, not that nothing was ever saved.
    ASSERT_EQ(world.saves, 1);
    world.SetGlobal(1);
    world.EnterFrom(4, 2);
    world.Hold("E1R4GasCan");
    world.TapObject("Generator");
    ASSERT_TRUE(world.RunUntil([this] { return world.Global(2); }));
    // An extra second, so that a save written with some delay after the milestone would still be
    // counted.
    world.RunSeconds(1);
    EXPECT_EQ(world.saves, 1);
}

// The save follows the entry placement: the character stands elsewhere when the room is built.
TEST_F(Room5Test, TheFirstEntrySavesWhereTheCharacterEnteredBeforeTheTriggerCanFire) {
    world.EnterFrom(5, 9);
    EXPECT_EQ(world.saves, 1);
    const SaveGame saved = world.SavedRecord();
    EXPECT_EQ(saved.RoomNumber, 5);
    // Compared with the entry point for room 9, so a save taken before the character was placed
    // would hold another position and fail.
    EXPECT_TRUE(Near(Vec2{saved.AgentPostionX, saved.AgentPostionY}, kEntryFromRoom9));
    EXPECT_EQ(saved.AgentOriginNode.view(), "Node (3)");
    EXPECT_FALSE(saved.IsGameFinished);
    // The six room states have ids 1 to 6, and a first entry starts with none of them set.
    for (int id = 1; id <= 6; ++id) {
        EXPECT_FALSE(world.R5(id)) << id;
    }
    EXPECT_EQ(world.controller().FindRoomSetting("R5")->States().size(), 6u);
    EXPECT_TRUE(world.Global(5));
    EXPECT_TRUE(world.Global(8));
    // Global 3 is what the countdown's trigger sets. Finding it false here shows that the entry
    // and its save came before the trigger fired.
    EXPECT_FALSE(world.Global(3));
    EXPECT_FALSE(world.CountdownRunning());
    EXPECT_TRUE(world.Shown("GateBlock"));
    EXPECT_FALSE(world.Shown("TrapDoor"));
    EXPECT_FALSE(world.room().corpseUseItem->IsEnabled);
}

TEST_F(Room5Test, WalkingInRunsTheCharacterToTheTubeStartsTheCountdownAndSpeaksOncePerGame) {
    world.EnterFrom(5, 2);
    world.TapAt({3.6f, -2});
    // Global 3 changes when the trigger fires, well before the countdown runs. Between the two the
    // input is locked and the acid stays at zero.
    ASSERT_TRUE(world.RunUntil([this] { return world.Global(3); }));
    EXPECT_TRUE(world.controller().isInputLocked);
    EXPECT_EQ(world.AcidLevel(), 0);
    // Brackets the delay from below: 1.9 seconds after the trigger the countdown must still be
    // off, and only then does the test wait for it to start.
    world.RunSeconds(1.9);
    EXPECT_FALSE(world.CountdownRunning());
    ASSERT_TRUE(world.RunUntil([this] { return world.CountdownRunning(); }));
    EXPECT_LT(Vec2::Distance(world.agent().transform().position().xy(), {1.8f, -2}), 0.15f);
    EXPECT_TRUE(DisplayVisible());
    EXPECT_FALSE(world.controller().isInputLocked);
    EXPECT_TRUE(world.agent().isEnabled);
    // Eight seconds are enough for both lines to be spoken and for at least seven clock ticks; the
    // bound of 7 leaves one tick of slack for where in a second the run starts.
    world.RunSeconds(8);
    EXPECT_EQ(world.lines, kCountdownLines);
    EXPECT_GT(world.AcidLevel(), 0);
    EXPECT_EQ(world.saves, 1);
    // The room clock ticks with the countdown.
    EXPECT_GE(Played("FX_ClockTick"), 7);

    LeaveAndReturn();
    // Crosses the same place again after the return. Four seconds would be enough for a second
    // trigger to start its scene, so unchanged lines and saves show it stayed quiet.
    world.TapAt({3.6f, -2});
    world.RunSeconds(4);
    EXPECT_EQ(world.lines, kCountdownLines);
    EXPECT_EQ(world.saves, 1);
}

TEST_F(Room5Test, WithoutTheToolboxTheTrayIsHiddenAndNothingCanBeWorked) {
    world.EnterFrom(5, 2);
    world.StartCountdown();
    world.OpenView();
    EXPECT_TRUE(world.controller().isInputLocked);
    EXPECT_FALSE(world.Shown("InventoryButton"));
    EXPECT_FALSE(world.Shown("ToolTray"));
    // With the tray hidden, the taps are given as bare screen positions. Neither may select a tool
    // or loosen the first screw.
    world.Tap({1610, 620});
    world.Tap({950, 700});
    EXPECT_TRUE(world.puzzle().selectedTool.empty());
    EXPECT_FALSE(world.puzzle().doorScrewsState[0]);
    TapUi(world, "FuseBoxBackButton");
    EXPECT_FALSE(world.ViewShown());
    EXPECT_FALSE(world.controller().isInputLocked);
}

// Room5Test is a plain fixture, so the parameter comes in through WithParamInterface. Each
// parameter is one order in which to take out the same four screws.
class Room5ScrewOrders : public Room5Test,
                         public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(Room5ScrewOrders, OpenTheDoorOnTheFourthWithOneSound) {
    world.Hold("E1R3ToolBox");
    world.EnterFrom(5, 2);
    world.OpenView();
    int opened = 0;
    world.puzzle().Listen(world.puzzle().FuseBoxDoorOpen, [&opened] { ++opened; });
    for (const std::string& screw : GetParam()) {
        // Checked before each screw, so the pass for the fourth proves that three aren't enough;
        // the check after the loop proves that four are.
        EXPECT_FALSE(world.R5(R5::kFuseBoxDoorOpen)) << screw;
        world.UseTool("ScrewDriver", screw);
        EXPECT_FALSE(world.Shown(screw));
    }
    // A few more frames give a late second event or opening sound the chance to be counted before
    // the checks for exactly one.
    world.Frames(5);
    EXPECT_TRUE(world.R5(R5::kFuseBoxDoorOpen));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Played("FX_ScrewDriver"), 4);
    EXPECT_EQ(Played("FX_OpenFuseBox"), 1);
    EXPECT_FALSE(world.Shown("FuseBoxDoor"));
    EXPECT_TRUE(world.Shown("FuseBoxOpen"));
    EXPECT_FALSE(world.Shown("FuseBoxClosed"));
    // A further screw on the open box raises nothing and plays no opening again.
    world.puzzle().ScrewAScrew(*world.puzzle().doorScrews[0]);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Played("FX_OpenFuseBox"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Room5, Room5ScrewOrders,
    ::testing::Values(std::vector<std::string>{"ScrewTL", "ScrewTR", "ScrewBR", "ScrewBL"},
                      std::vector<std::string>{"ScrewBR", "ScrewTL", "ScrewBL", "ScrewTR"}));

TEST_F(Room5Test, TheClosedDoorKeepsTheWiresFromThePliers) {
    world.Hold("E1R3ToolBox");
    world.EnterFrom(5, 2);
    world.OpenView();
    TapUi(world, "Pliers");
    // Taps the centre of the wire's own rectangle, the place where it lies behind the closed door.
    // The pliers are already selected, so the door is what keeps the wire whole.
    const platform::Rect blue =
        platform::Scenes().Find("Blue1")->GetComponent<platform::UIImage>()->screenRect();
    world.Tap(blue.Center());
    EXPECT_FALSE(world.puzzle().wiresState[0]);
    EXPECT_TRUE(world.Shown("Blue1"));
}

// The right wire is used with the wrong tool on purpose: with the pliers the same tap would cut
// it, so the refusal can only come from the tool.
TEST_F(Room5Test, TheScrewdriverCutsNoWire) {
    PlayToOpenDoor();
    TapUi(world, "ScrewDriver");
    TapUi(world, "Yellow2");
    EXPECT_FALSE(world.puzzle().wiresState[4]);
    EXPECT_TRUE(world.Shown("Yellow2"));
    EXPECT_FALSE(world.R5(R5::kYellowWireCut));
    EXPECT_TRUE(world.Shown("ScrewDriverSelector"));
    EXPECT_FALSE(world.Shown("PliersSelector"));
}

TEST_F(Room5Test, YellowThenBlueStopsTheMachineAtOnceThenOpensTheGateAndDrainsTheAcid) {
    PlayToOpenDoor();
    // Half a minute lets the acid rise past 0.05, so the drain step measured later is a full one
    // and isn't cut short at zero.
    world.RunSeconds(30);
    Cut("Yellow2");
    EXPECT_TRUE(world.R5(R5::kYellowWireCut));
    EXPECT_TRUE(world.Shown("Yellow2_CUT"));
    EXPECT_FALSE(world.Shown("Yellow2"));
    // One right wire alone doesn't stop the machine; both the countdown and the view go on until
    // the second.
    EXPECT_TRUE(world.CountdownRunning());
    const float level = world.AcidLevel();
    ASSERT_GT(level, 0.05f);
    Cut("Blue1");
    EXPECT_EQ(Played("FX_CuttingWire"), 2);
    EXPECT_TRUE(world.R5(R5::kBlueWireCut));
    EXPECT_TRUE(world.R5(R5::kFuseBoxSolved));
    // These checks follow the cut with no time run in between: the countdown, its display and the
    // corpse's use must change at once, while the gate and the view wait.
    EXPECT_FALSE(world.CountdownRunning());
    EXPECT_FALSE(DisplayVisible());
    EXPECT_TRUE(world.room().corpseUseItem->IsEnabled);
    world.Frames(2);
    EXPECT_EQ(world.lines.back(), kStoppedLine);
    // Together with the next run this brackets a two-second wait. At 1.8 seconds and two frames
    // the gate is still closed and the view open; 0.3 seconds later the gate moves, the view is
    // gone and input is free.
    world.RunSeconds(1.8);
    EXPECT_EQ(world.gate().gateState, E1_R5_Gate::State::Closed);
    EXPECT_TRUE(world.ViewShown());
    world.RunSeconds(0.3);
    EXPECT_EQ(world.gate().gateState, E1_R5_Gate::State::Openning);
    EXPECT_FALSE(world.ViewShown());
    EXPECT_FALSE(world.controller().isInputLocked);
    EXPECT_EQ(Played("FX_GateOpen"), 1);
    world.RunSeconds(0.55);
    // One drain step of 0.05 is gone by now: a level of 0.12 would read 0.07. The tolerance is far
    // smaller than the step, so a second step would fail.
    EXPECT_NEAR(world.AcidLevel(), level - 0.05f, 1e-4);
    world.RunSeconds(5);
    // The room state is set when the move ends, not when it starts, and the block in the path goes
    // with it.
    EXPECT_TRUE(world.R5(R5::kGateOpen));
    EXPECT_EQ(world.gate().gateState, E1_R5_Gate::State::Open);
    EXPECT_FALSE(world.Shown("GateBlock"));
    EXPECT_EQ(world.lines.back(), kGateLine);
    world.RunSeconds(10);
    EXPECT_EQ(world.AcidLevel(), 0);
    // Solving the box writes no save. The count is still the one from the first entry, so a game
    // over later on would return there.
    EXPECT_EQ(world.saves, 1);
}

TEST_F(Room5Test, BlueThenGreenLetsTheAcidRiseToTheTopAndEndsTheGame) {
    PlayToOpenDoor();
    std::vector<int> cuts;
    // WireCut carries the index of the wire, 0 for Blue1. The list stays {0} after Green1, because
    // a wrong wire raises Fail and not WireCut.
    world.puzzle().Listen(world.puzzle().WireCut,
                          [&cuts](platform::GameObject&, int index) { cuts.push_back(index); });
    int fails = 0;
    world.puzzle().Listen(world.puzzle().Fail, [&fails] { ++fails; });
    Cut("Blue1");
    EXPECT_EQ(cuts, std::vector<int>{0});
    EXPECT_TRUE(world.ViewShown());
    Cut("Green1");
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(cuts, std::vector<int>{0});
    EXPECT_FALSE(world.ViewShown());
    EXPECT_FALSE(world.CountdownRunning());
    EXPECT_FALSE(DisplayVisible());
    EXPECT_TRUE(world.controller().isInputLocked);
    const float start = world.AcidLevel();
    world.RunSeconds(0.55);
    // The rise goes in steps of 0.5 and is capped at 1. From 0.04 the first step gives 0.54, and
    // the second would give 1.04, so it stops at 1.
    EXPECT_NEAR(world.AcidLevel(), std::min(start + 0.5f, 1.0f), 1e-4);
    world.RunSeconds(0.5);
    EXPECT_EQ(world.AcidLevel(), 1);
    EXPECT_TRUE(GameIsOver());
    ASSERT_TRUE(world.RunUntilScene("E1_GameOver"));

    // The game over reloads the first entry's save: room 5 again, its trigger armed.
    ASSERT_TRUE(world.RunUntilScene("E1_R5"));
    world.Frames(3);
    EXPECT_FALSE(world.Global(3));
    EXPECT_FALSE(world.R5(R5::kBlueWireCut));
    EXPECT_TRUE(world.Shown("Blue1"));
    EXPECT_FALSE(world.CountdownRunning());
    // Starting the countdown again is the proof that the trigger really is armed, beyond the flag
    // being false.
    world.StartCountdown();
    EXPECT_TRUE(world.Global(3));
}

TEST_F(Room5Test, TheCountdownsEndWithTheViewOpenEndsTheGame) {
    // Set before the entry so that the whole run, display and acid included, works with three
    // seconds.
    countdown().minutes = 0;
    countdown().seconds = 3;
    world.Hold("E1R3ToolBox");
    world.EnterFrom(5, 2);
    world.StartCountdown();
    world.OpenView();
    // Waits for the timer's own flag instead of a fixed time, because opening the view uses up
    // part of the three seconds.
    ASSERT_TRUE(world.RunUntil([this] { return countdown().timeout; }));
    EXPECT_TRUE(GameIsOver());
    EXPECT_TRUE(world.RunUntilScene("E1_GameOver"));
}

TEST_F(Room5Test, AGameOverWithTheInventoryOpenReloadsWithEveryWindowClosed) {
    countdown().minutes = 0;
    countdown().seconds = 3;
    world.EnterFrom(5, 2);
    world.StartCountdown();
    TapUi(world, "InventoryButton");
    // One reference is used through both scene changes, so the inventory has to outlive the rooms.
    // That is also why an open window would stay open unless something closes it.
    InventoryManager& inventory = *GlobalProperties::Inventory();
    ASSERT_TRUE(inventory.IsWindowOpen());
    ASSERT_TRUE(world.RunUntilScene("E1_GameOver"));
    world.Frames(2);
    EXPECT_FALSE(inventory.IsWindowOpen());
    EXPECT_FALSE(world.Shown("InventoryButton"));

    ASSERT_TRUE(world.RunUntilScene("E1_R5"));
    world.Frames(3);
    EXPECT_FALSE(inventory.IsWindowOpen());
    // The button's picture is tested apart from the window, as it could still show the open
    // inventory after the window has closed.
    EXPECT_EQ(world.Get<platform::UIImage>("InventoryButton").sprite, "InventoryClosed");
    world.StartCountdown();
    EXPECT_TRUE(world.Global(3));
    EXPECT_FALSE(inventory.IsWindowOpen());
    EXPECT_FALSE(world.controller().isInputLocked);
}

TEST_F(Room5Test, ARightWireCutBeforeLeavingIsShownCutAndCountsOnReturn) {
    PlayToOpenDoor();
    // The other order from the winning test: blue first, then yellow after the return. The first
    // cut has to come back from the stored room state, or the second couldn't solve the box.
    Cut("Blue1");
    LeaveAndReturn();
    EXPECT_TRUE(world.R5(R5::kFuseBoxDoorOpen));
    EXPECT_TRUE(world.Shown("FuseBoxOpen"));
    EXPECT_FALSE(world.Shown("FuseBoxDoor"));
    EXPECT_EQ(platform::Scenes()
                  .Find("FuseBoxFrame")
                  ->GetComponent<platform::Animator>()
                  ->currentStateName(),
              "Zoomed");
    EXPECT_TRUE(world.Shown("Blue1_CUT"));
    EXPECT_FALSE(world.Shown("Blue1"));
    // The countdown isn't stopped by leaving the room; a single right wire must not end it on the
    // return either.
    EXPECT_TRUE(world.CountdownRunning());
    // The return finds the view closed, so it has to be opened again before the second wire can be
    // reached.
    world.OpenView();
    Cut("Yellow2");
    EXPECT_TRUE(world.R5(R5::kFuseBoxSolved));
    EXPECT_FALSE(world.CountdownRunning());
}

TEST_F(Room5Test, ReturningAfterSuccessFindsTheGateOpenTheCorpseUsableAndNoLine) {
    WinTheFuseBox();
    // Covers the two-second wait and the gate's whole move, so the room is left with the open gate
    // already stored.
    world.RunSeconds(9);
    ASSERT_TRUE(world.R5(R5::kGateOpen));
    LeaveAndReturn();
    // Only the count is taken, since lines from the win are already in the log. Seven seconds
    // without a new one show that the success scene isn't played again.
    const std::size_t linesBefore = world.lines.size();
    world.RunSeconds(7);
    EXPECT_EQ(world.lines.size(), linesBefore);
    EXPECT_EQ(world.gate().gateState, E1_R5_Gate::State::Open);
    EXPECT_FALSE(world.Shown("GateBlock"));
    EXPECT_TRUE(world.room().corpseUseItem->IsEnabled);
    EXPECT_FALSE(world.puzzle().isEnabled);
    // The solved box takes no more cuts: a wrong wire now does nothing.
    world.OpenView();
    Cut("Green2");
    EXPECT_TRUE(world.Shown("Green2"));
    EXPECT_TRUE(world.ViewShown());
    TapUi(world, "FuseBoxBackButton");
    UseTheWatchOnTheCorpse();
}

TEST_F(Room5Test, ClimbingRoom9sLadderShowsTheTrapDoorOnTheNextEntry) {
    world.EnterFrom(5, 2);
    EXPECT_FALSE(world.Shown("TrapDoor"));
    EXPECT_FALSE(world.R5(R5::kTrapDoorOpen));
    // The ladder is in another room, so the trap door's state has to be stored for room 5 while
    // that room isn't loaded and read at the next entry.
    world.EnterFrom(9, 3);
    world.TapObject("Ladder");
    ASSERT_TRUE(world.RunUntilScene("E1_R5"));
    world.Frames(3);
    EXPECT_TRUE(world.R5(R5::kTrapDoorOpen));
    EXPECT_TRUE(world.Shown("TrapDoor"));
    EXPECT_TRUE(Near(world.agent().transform().position().xy(), kEntryFromRoom9));
    world.TapObject("TrapDoor");
    EXPECT_TRUE(world.RunUntilScene("E1_R9"));
}

TEST_F(Room5Test, TheClosedGateHoldsTheCharacterBackAndTheOpenOneLetsItThrough) {
    world.EnterFrom(5, 9);
    world.TapAt({-6, -2});
    world.RunSeconds(5);
    // The target is x = -6, yet the character must end to the right of -3.3, where the closed gate
    // stops it.
    EXPECT_GT(world.agent().transform().position().x, -3.3f);
    // SetState puts the gate in place without a move, so the block is hidden by hand too. Hiding
    // the picture of the gate alone wouldn't clear the path.
    world.room().gate->SetState(E1_R5_Gate::State::Open);
    RoomScript::SetShown(world.room().gateBlock, false);
    world.TapAt({-6, -2});
    world.RunSeconds(5);
    EXPECT_LT(world.agent().transform().position().x, -5.0f);
}

TEST_F(Room5Test, TheWinningRoadEndsInTheEndingWithTheFinishedGameSaved) {
    WinTheFuseBox();
    world.RunSeconds(9);
    UseTheWatchOnTheCorpse();
    // Two saves in all: one from the first entry and one from the finish.
    EXPECT_EQ(world.saves, 2);
    EXPECT_TRUE(world.SavedRecord().IsGameFinished);
    EXPECT_TRUE(world.controller().isGameFinished);
}

// Each interruption of the win leaves an episode that can still be finished.
struct Interruption {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // or underscores.
    const char* name;
    // May be null, which WinTheFuseBox takes as nothing to do between the two cuts.
    void (*beforeLastCut)(Room5Test&);
    void (*interrupt)(Room5Test&);
};

class Room5Interruptions : public Room5Test, public ::testing::WithParamInterface<Interruption> {};

TEST_P(Room5Interruptions, StillEndInTheEnding) {
    WinTheFuseBox(GetParam().beforeLastCut);
    GetParam().interrupt(*this);
    EXPECT_TRUE(world.R5(R5::kFuseBoxSolved));
    EXPECT_FALSE(world.CountdownRunning());
    EXPECT_FALSE(GameIsOver());
    // From here on nobody touches the gate: whatever the interruption broke off, the room has to
    // bring the gate to its open state by itself.
    ASSERT_TRUE(world.RunUntil([this] { return world.R5(R5::kGateOpen); }, 15));
    EXPECT_FALSE(world.Shown("GateBlock"));
    UseTheWatchOnTheCorpse();
    EXPECT_TRUE(world.SavedRecord().IsGameFinished);
}

INSTANTIATE_TEST_SUITE_P(
    Room5, Room5Interruptions,
    ::testing::Values(
        Interruption{"LeaveInTheTwoSecondWindow", nullptr,
                     [](Room5Test& test) {
                         const double cutAt = test.world.engine->time().time();
                         // Guards the case itself. Had leaving taken two seconds or more, the gate
                         // would already be moving and this would repeat the next case.
                         EXPECT_LT(test.LeaveAndReturn() - cutAt, 2.0);
                     }},
        Interruption{"LeaveDuringTheGatesMove", nullptr,
                     [](Room5Test& test) {
                         // Three seconds lie after the two-second wait and before the end of the
                         // move, and the assertion makes sure of that.
                         test.world.RunSeconds(3);
                         ASSERT_EQ(test.world.gate().gateState, E1_R5_Gate::State::Openning);
                         test.LeaveAndReturn();
                         // The unfinished move isn't stored as open, so the return must start or
                         // complete the opening anew.
                         EXPECT_FALSE(test.world.R5(R5::kGateOpen));
                     }},
        Interruption{"OpenTheMenuDuringTheMove", nullptr,
                     [](Room5Test& test) {
                         // Just past the two-second wait, so the menu opens when the gate has
                         // barely started. A second later it must still be moving, neither
                         // finished nor set back.
                         test.world.RunSeconds(2.05);
                         TapUi(test.world, "SettingsButton");
                         test.world.RunSeconds(1);
                         EXPECT_EQ(test.world.gate().gateState, E1_R5_Gate::State::Openning);
                         TapUi(test.world, "Resume_EN");
                         test.world.Frames(2);
                     }},
        Interruption{"TimeOutInTheWindow",
                     // The last cut comes one tick before the countdown's end.
                     [](Room5Test& test) {
                         // The text already reads 00:00 while the timer hasn't yet ended the game.
                         // The winning cut has to fit into that last tick, and the high limit
                         // allows for a countdown of several minutes.
                         ASSERT_TRUE(test.world.RunUntil(
                             [&test] { return test.countdown().timerText == "00:00"; }, 400));
                     },
                     [](Room5Test& test) {
                         // Runs past the two-second window, in which a countdown that wasn't
                         // really stopped would end the game.
                         test.world.RunSeconds(2.5);
                     }}),
    [](const ::testing::TestParamInfo<Interruption>& info) { return info.param.name; });
TEST_F(Room5Test, AWrongWireAfterTheWinDoesNothing) {
    WinTheFuseBox();
    int fails = 0;
    world.puzzle().Listen(world.puzzle().Fail, [&fails] { ++fails; });
    // Done inside the two-second window, while the view is still shown; the puzzle must refuse the
    // wire before the view closes.
    Cut("Blue2");
    EXPECT_EQ(fails, 0);
    EXPECT_FALSE(world.puzzle().wiresState[5]);
    world.RunSeconds(9);
    EXPECT_FALSE(GameIsOver());
    EXPECT_TRUE(world.R5(R5::kGateOpen));
}

TEST_F(Room5Test, BothRightWiresStoredCountAsSolvedOnEntry) {
    world.Hold("E1R3ToolBox");
    world.EnterFrom(5, 2);
    world.StartCountdown();
    RoomSetting stored(SharedString("R5"), {});
    for (int id = 1; id <= 6; ++id) {
        // States 3 and 4, the two right wires, are stored as set and the other four as not, the
        // solved state among them. The room must work out from the wires alone that the box is
        // solved.
        stored.States().push_back(
            std::make_shared<RoomState>(RoomState{id, id == 3 || id == 4, {}}));
    }
    world.controller().SaveRoomSetting(stored);
    // The stored states take effect only when the room is built, so it has to be left and entered
    // again.
    LeaveAndReturn();
    EXPECT_TRUE(world.R5(R5::kFuseBoxSolved));
    EXPECT_FALSE(world.CountdownRunning());
    EXPECT_FALSE(world.puzzle().isEnabled);
    EXPECT_TRUE(world.Shown("Blue1_CUT"));
    EXPECT_TRUE(world.Shown("Yellow2_CUT"));
    ASSERT_TRUE(world.RunUntil([this] { return world.R5(R5::kGateOpen); }));
    UseTheWatchOnTheCorpse();
}

TEST_F(Room5Test, TheAcidDrainsDownToTheTubesMinimumAndStopsThere) {
    PlayToOpenDoor();
    // Raised while the room is running, so that the lower limit differs from zero and can be told
    // from a plain drain to empty.
    platform::Scenes().Find("AcidTube")->GetComponent<E1_R5_AcidTube>()->minimumSize = 0.02f;
    world.RunSeconds(30);
    ASSERT_GT(world.AcidLevel(), 0.1f);
    Cut("Yellow2");
    Cut("Blue1");
    world.RunSeconds(15);
    // Steps of 0.05 needn't land on the limit: from 0.06 the next would give 0.01, so the level
    // has to be held at 0.02.
    EXPECT_FLOAT_EQ(world.AcidLevel(), 0.02f);
}

// A move ends only at its own end, whatever frames without time (the menu open) come first.
struct GateMove {
    E1_R5_Gate::State from;
    // A pointer to the member function lets one test body run both the opening and the closing.
    void (E1_R5_Gate::*move)();
    E1_R5_Gate::State moving;
    E1_R5_Gate::State end;
};

class Room5GateMoves : public Room5Test, public ::testing::WithParamInterface<GateMove> {};

TEST_P(Room5GateMoves, EndOnlyAtTheirOwnEnd) {
    world.EnterFrom(5, 2);
    E1_R5_Gate& gate = world.gate();
    // Sets the starting state before the listeners are attached, so their counts cover only the
    // move under test.
    gate.SetState(GetParam().from);
    int opened = 0;
    int closed = 0;
    gate.Listen(gate.GateOpen, [&opened](E1_R5_Gate&) { ++opened; });
    gate.Listen(gate.GateClosed, [&closed](E1_R5_Gate&) { ++closed; });
    (gate.*GetParam().move)();
    // With the time scale at zero, frames pass but the move gets no time. A move that took a
    // finished frame for its end would change state or raise its event here.
    world.engine->time().SetTimeScale(0);
    world.Frames(3);
    EXPECT_EQ(gate.gateState, GetParam().moving);
    EXPECT_EQ(opened + closed, 0);
    world.engine->time().SetTimeScale(1);
    world.RunSeconds(6);
    EXPECT_EQ(gate.gateState, GetParam().end);
    // Picks the event that belongs to the expected end, and the sum then rules out the other: an
    // opening must give opened 1 and closed 0.
    EXPECT_EQ(GetParam().end == E1_R5_Gate::State::Open ? opened : closed, 1);
    EXPECT_EQ(opened + closed, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Room5, Room5GateMoves,
    ::testing::Values(GateMove{E1_R5_Gate::State::Closed, &E1_R5_Gate::OpenGate,
                               E1_R5_Gate::State::Openning, E1_R5_Gate::State::Open},
                      GateMove{E1_R5_Gate::State::Open, &E1_R5_Gate::CloseGate,
                               E1_R5_Gate::State::Closing, E1_R5_Gate::State::Closed}));

TEST_F(Room5Test, UnknownWiresAndScrewsAreBoundsCheckedAndAnEmptyCountdownDividesNothing) {
    // The length is zero before the entry, so the tube meets it while setting itself up. Its unit
    // must come out as 0, with no division by the empty length, and the level stays at 0.
    countdown().minutes = 0;
    countdown().seconds = 0;
    world.EnterFrom(5, 2);
    E1_R5_FuseBoxPuzzle& puzzle = world.puzzle();
    puzzle.SetWire(-1, true);
    // One past the last valid index; with -1 it covers both sides of the range, and neither call
    // may change the array.
    puzzle.SetWire(E1_R5_FuseBoxPuzzle::kWireCount, true);
    EXPECT_EQ(puzzle.wiresState, (std::array<bool, 6>{}));
    // A name that is only the beginning of a screw's name must not match; -1 stands for an unknown
    // name.
    EXPECT_EQ(E1_R5_FuseBoxPuzzle::ScrewIndex("Screw"), -1);
    EXPECT_EQ(E1_R5_FuseBoxPuzzle::ScrewIndex("ScrewBL"), 3);
    EXPECT_EQ(E1_R5_FuseBoxPuzzle::WireIndex("Red1"), -1);
    EXPECT_EQ(E1_R5_FuseBoxPuzzle::WireIndex("Blue2"), 5);
    const auto& tube = *platform::Scenes().Find("AcidTube")->GetComponent<E1_R5_AcidTube>();
    EXPECT_EQ(tube.unit, 0);
    EXPECT_EQ(world.AcidLevel(), 0);
}

TEST_F(Room5Test, InPersianTheLinesShowShapedWithTheirSpeakers) {
    // Chosen before the entry, so that the first line is already spoken in this language.
    world.controller().Language = "FA";
    std::vector<std::pair<std::string, std::string>> shown;
    const platform::Subscription log = world.controller().SubtitleShown.Subscribe(
        [&shown](const Dialog& line, const std::string& text) {
            shown.emplace_back(line.characterSerial, text);
        });
    world.Hold("E1R3ToolBox");
    world.EnterFrom(5, 2);
    world.StartCountdown();
    // Lets both countdown lines finish before the box is touched, which keeps the order of the
    // list fixed.
    world.RunSeconds(8);
    world.OpenView();
    world.OpenFuseBoxDoor();
    Cut("Yellow2");
    Cut("Blue1");
    world.RunSeconds(9);
    // The expected texts go through the same shaping as the shown ones; the raw strings would
    // differ. Comparing the full list also fixes the speakers, the order and the number of lines.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"EL", platform::ShapeRtl("اگه زمان تموم بشه بدنم با اسید از بین می ره!")},
        {"EL", platform::ShapeRtl("باید دستگاه رو از کار بندازم!")},
        {"EL", platform::ShapeRtl("دستگاه از کار افتاد!...")},
        {"ELG", platform::ShapeRtl("بجنب! باید ببینیم این جسد مال توئه یا نه!")}};
    EXPECT_EQ(shown, expected);
}

// The box is reached only through the countdown's trigger, from either entrance: a puzzle solved
// before the countdown ran would start it afterwards, against a stopped machine.
TEST_F(Room5Test, GoingStraightToTheFuseBoxStartsTheCountdownOnTheWay) {
    for (const int from : {2, 9}) {
        SCOPED_TRACE(from);
        // Both passes share one world, so the trigger used up by the first has to be armed again
        // for the second.
        world.controller().FindRoomSetting("*")->FindState(3)->IsChanged = false;
        world.Hold("E1R3ToolBox");
        world.EnterFrom(5, from);
        world.TapObject("FuseBox");
        ASSERT_TRUE(world.RunUntil([this] { return world.ViewShown(); }));
        EXPECT_TRUE(world.RunUntil([this] { return world.CountdownRunning(); }));
        // Stopped before the next pass, or the wait for a running countdown would succeed there at
        // once without proving anything.
        countdown().StopTimer();
    }
}

// The entry run carries the character off the walk it was on when the trigger fired (here, from
// room 9 towards the disposal door); the next tap must still walk it.
TEST_F(Room5Test, AfterTheEntryRunTheNextTapWalksTheCharacter) {
    world.Hold("E1R3ToolBox");
    world.SetGlobal(6);
    world.EnterFrom(5, 9);
    world.TapAt({6, -2});
    ASSERT_TRUE(world.RunUntil([this] { return world.CountdownRunning(); }));
    // Input stays locked for part of the scene, and a tap made before it is released would be lost
    // rather than test the walk.
    ASSERT_TRUE(world.RunUntil([this] { return !world.controller().isInputLocked; }));
    world.OpenView();
    EXPECT_TRUE(world.ViewShown());
}

// The bars' lowest and highest world heights.
std::pair<float, float> BarsSpan(const E1_R5_Gate& gate) {
    const auto* bars = gate.mask->GetComponent<platform::SpriteRenderer>();
    // The position is the middle of the bars, so half the height goes each way: a middle of 1 and
    // a height of 4 give -1 and 3. The object's scale isn't taken into account.
    const float y = gate.mask->transform().position().y;
    return {y - bars->size.y / 2, y + bars->size.y / 2};
}

TEST_F(Room5Test, TheGateBarsStandOnTheFloorWhileShutAndRiseClearOfThePathWhenOpen) {
    world.EnterFrom(5, 9);
    // The standing character's own height serves as the floor, so the test holds no fixed floor
    // value.
    const float floor = world.agent().transform().position().y;
    const auto [shutBottom, shutTop] = BarsSpan(world.gate());
    EXPECT_NEAR(shutBottom, floor, 0.01f);
    EXPECT_GT(shutTop, floor + 2);
    world.gate().OpenGate();
    ASSERT_TRUE(
        world.RunUntil([this] { return world.gate().gateState == E1_R5_Gate::State::Open; }, 10));
    // The lower edge has to clear the floor by more than 2, so the opened bars hang above the path
    // and don't merely move a little.
    EXPECT_GT(BarsSpan(world.gate()).first, floor + 2);
}

// Entering from room 9 and tapping the disposal door at once: the walk crosses the trigger, and
// the door is reached while the cut-scene waits.
TEST_F(Room5Test, LeavingDuringTheEntryCutSceneStillStartsTheCountdownOnTheNextEntry) {
    world.EnterFrom(5, 9);
    world.TapObject("DisposalDoor");
    ASSERT_TRUE(world.RunUntil([this] { return world.Global(3); }));
    ASSERT_TRUE(world.RunUntilScene("E1_R2"));
    // Global 3 is already set though the countdown never started. The next entry therefore can't
    // take the flag alone as a sign that the scene is done.
    EXPECT_FALSE(world.CountdownRunning());
    world.Frames(2);
    world.EnterFrom(5, 2);
    world.StartCountdown();
    EXPECT_TRUE(world.CountdownRunning());
    // The scene's first line must be spoken once over both visits, neither lost nor repeated.
    EXPECT_EQ(Said(kCountdownLines[0]), 1);
}

TEST_F(Room5Test, TheCountdownShowsOnceAndOnlyWhileItRuns) {
    countdown().minutes = 0;
    countdown().seconds = 5;
    world.Hold("E1R3ToolBox");
    world.EnterFrom(5, 2);
    EXPECT_TRUE(CountdownTextsShown().empty());
    world.StartCountdown();
    world.RunSeconds(2);
    // A one-element list with the timer's own text proves both that the display is right and that
    // there is just one of it.
    EXPECT_EQ(CountdownTextsShown(), std::vector<std::string>{countdown().timerText});
    ASSERT_TRUE(world.RunUntilScene("E1_GameOver", 20));
    ASSERT_TRUE(world.RunUntilScene("E1_R5"));
    world.Frames(3);
    EXPECT_TRUE(CountdownTextsShown().empty());
    // Makes the second countdown long enough to open the box and cut both wires; five seconds
    // would run out on the way.
    countdown().minutes = 5;
    world.StartCountdown();
    world.OpenView();
    world.OpenFuseBoxDoor();
    Cut("Yellow2");
    Cut("Blue1");
    world.RunSeconds(1);
    EXPECT_TRUE(CountdownTextsShown().empty());
}
