/*
 * Plays through the van in room 3: the hose goes in, the gas can is filled, and the car keys drive
 * the van off the trap door. The steps build on each other, as the hose enables the can's use and
 * the finished drive enables the trap door. VanTest supplies the steps before the drive, and
 * DriveTest extends it with the drive and the camera. Tests either act the steps out or store R3's
 * four states before entering, to check what a later visit finds. Waiting on the managers' flags
 * keeps the steps in order.
 */
#include "content/episode1/CarInteractionManager.h"
#include "content/episode1/CarKeysInteractionManager.h"
#include "core/GameController.h"
#include "interaction/DoorInteraction.h"
#include "interaction/UseItem.h"
#include "navigation/CameraFollow.h"
#include "navigation/NavAgent.h"
#include "support/EpisodeRooms.h"

#include <gtest/gtest.h>

namespace {

const std::string kHoseLine = "I put the hose inside the fuel tank.";
const std::string kContainerLine = "I should find a gas container.";

struct VanTest : ::testing::Test {
    EpisodeWorld world;

    // Looked up on each call, so the reference belongs to the scene that is current now; do not
    // keep it across an entry.
    CarInteractionManager& van() const { return world.Get<CarInteractionManager>("Van"); }
    // The van carries a separate use for each item, and the item's serial picks one out.
    UseItem& use(const char* serial) const {
        return *CarInteractionManager::VanUse(world.Object("Van"), serial);
    }
    // Room 3 must have been entered. The flag turns true as the hose goes in, and the extra 0.5 s
    // lets the use come to an end.
    void PutTheHoseIn() {
        world.Hold("E1R6Hose");
        world.TapObject("Van");
        ASSERT_TRUE(world.RunUntil([&] { return van().isUseHoseSatisfied; }));
        world.RunSeconds(0.5);
    }
    // Works only once the hose is in. The flag marks the start of the filling, so the wait covers
    // 2 s + 1 s and leaves 0.2 s to spare.
    void FillTheCan() {
        world.Hold("E1R4GasCan");
        world.TapObject("Van");
        ASSERT_TRUE(world.RunUntil([&] { return van().canIsFullTriggered; }));
        // The fuel runs for 2 s, the character bends down for 1 s.
        world.RunSeconds(3.2);
    }
};

TEST_F(VanTest, BeforeTheHoseTheGasCanUseIsDisabled) {
    world.EnterFrom(3, 2);
    EXPECT_FALSE(use("E1R4GasCan").IsEnabled);
    // Even with the can in hand and 3 s to act, the disabled use must change neither the van's
    // flag nor the stored state.
    world.Hold("E1R4GasCan");
    world.TapObject("Van");
    world.RunSeconds(3);
    EXPECT_FALSE(van().isUseCanSatisfied);
    EXPECT_FALSE(world.RoomState("R3", 2));
}

TEST_F(VanTest, TheHoseGoesInWithTwoLinesAndOpensTheGasCanUse) {
    world.EnterFrom(3, 2);
    PutTheHoseIn();
    world.RunSeconds(6);
    // Keeps end() - 2 inside the vector. Comparing only the last two lines leaves room for
    // anything said earlier.
    ASSERT_GE(world.lines.size(), 2U);
    EXPECT_EQ(std::vector<std::string>(world.lines.end() - 2, world.lines.end()),
              (std::vector<std::string>{kHoseLine, kContainerLine}));
    EXPECT_TRUE(world.RoomState("R3", 1));
    EXPECT_TRUE(world.Shown("VanHose"));
    EXPECT_FLOAT_EQ(world.Object("VanHose").transform().localScale.x,
                    CarInteractionManager::kHoseScale);
    EXPECT_FALSE(use("E1R6Hose").IsEnabled);
    EXPECT_TRUE(use("E1R4GasCan").IsEnabled);
    EXPECT_FALSE(world.Holds("E1R6Hose"));
}

TEST_F(VanTest, TheTapThatPutsTheHoseInSaysItsTwoLinesOnlyOnce) {
    world.EnterFrom(3, 2);
    // Cleared so that the whole list can be compared after 10 s: a repeated line would make it
    // longer than two.
    world.lines.clear();
    PutTheHoseIn();
    world.RunSeconds(10);
    EXPECT_EQ(world.lines, (std::vector<std::string>{kHoseLine, kContainerLine}));
}

TEST_F(VanTest, TappingTheVanEmptyHandedWithTheHoseInRepeatsTheHoseLines) {
    world.EnterFrom(3, 2);
    PutTheHoseIn();
    world.RunSeconds(7);
    world.lines.clear();
    world.TapObject("Van");
    world.RunSeconds(2);
    // The lines come one after the other: after 2 s only the first has been said, and the second
    // follows within the next 3 s.
    EXPECT_EQ(world.lines, (std::vector<std::string>{kHoseLine}));
    world.RunSeconds(3);
    EXPECT_EQ(world.lines, (std::vector<std::string>{kHoseLine, kContainerLine}));
}

TEST_F(VanTest, TheCanFillsFromTheTankAndTheMilestoneSaves) {
    world.EnterFrom(3, 2);
    PutTheHoseIn();
    FillTheCan();
    EXPECT_TRUE(world.RoomState("R3", 2));
    EXPECT_TRUE(world.Holds("E1R4GasCan"));
    // Asks for at least one save, so the test does not depend on which other steps save as well.
    EXPECT_GE(world.saves, 1);
    EXPECT_TRUE(world.Shown("VanHose"));
    // The view with the can in place belongs to the filling; afterwards the plain hose is back and
    // the input lock is released.
    EXPECT_FALSE(world.Shown("VanHoseCan"));
    EXPECT_FALSE(world.controller().isInputLocked);
}

TEST_F(VanTest, ReenteringAfterTheFillShowsTheHoseInAndFillsNothingAgain) {
    world.StoreRoom("R3", {{1, true}, {2, true}, {3, false}, {4, false}});
    world.EnterFrom(3, 2);
    EXPECT_TRUE(world.Shown("VanHose"));
    EXPECT_FALSE(world.Shown("VanHoseCan"));
    // No tap has been made here, so these flags can only come from the stored states.
    EXPECT_TRUE(van().isUseHoseSatisfied);
    EXPECT_TRUE(van().isUseCanSatisfied);
    EXPECT_TRUE(use("E1R4GasCan").IsSatisfied);
    world.RunSeconds(4);
    EXPECT_FALSE(world.Playing("FX_PouringGas"));
    EXPECT_FALSE(world.Shown("VanHoseCan"));
}

// Mend: the hose shown on entry never let the per-frame rule open the gas-can use.
TEST_F(VanTest, ReenteringWithTheHoseInLetsTheEmptyCanBeFilledWithOneTap) {
    world.StoreRoom("R3", {{1, true}, {2, false}, {3, false}, {4, false}});
    world.EnterFrom(3, 2);
    EXPECT_TRUE(use("E1R4GasCan").IsEnabled);
    FillTheCan();
    EXPECT_TRUE(world.RoomState("R3", 2));
    // Filling the can sets a global state besides the room's own state 2.
    EXPECT_TRUE(world.Global(1));
}

TEST_F(VanTest, TheFullCanHeldAtTheVanSaysItIsFull) {
    world.StoreRoom("R3", {{1, true}, {2, true}, {3, false}, {4, false}});
    world.EnterFrom(3, 2);
    world.Hold("E1R4GasCan");
    world.TapObject("Van");
    world.RunSeconds(4);
    // The whole list is compared, so with the full can in hand the hose lines must not be spoken.
    EXPECT_EQ(world.lines, (std::vector<std::string>{"The gas container is full!"}));
}

struct DriveTest : VanTest {
    CarKeysInteractionManager& drive() const {
        return world.Get<CarKeysInteractionManager>("VanKeyUse");
    }
    CameraFollow& follow() const { return world.Get<CameraFollow>("Main Camera"); }
    // Returns when the keys have been used, which is before the van moves; a test that needs the
    // van in motion waits for the drive flag too.
    void StartTheDrive() {
        world.Hold("E1R8CarKeys");
        world.TapObject("Van");
        ASSERT_TRUE(world.RunUntil([&] { return drive().isCarKeysUsed; }));
    }
};

TEST_F(DriveTest, TheDriveMovesTheVanOffTheTrapDoorAndStoresState4) {
    // Outlives the subscription below, which writes to it, because locals are destroyed in reverse
    // order.
    std::vector<std::string> story;
    const platform::Subscription reported =
        Interaction::Reported.Subscribe([&](std::string_view kind, const std::string& what) {
            story.push_back(std::string(kind) + " " + what);
        });
    world.EnterFrom(3, 2);
    StartTheDrive();
    ASSERT_TRUE(world.RunUntil([&] { return drive().drive; }, 10));
    // While the van drives, the camera follows it and the character is hidden; both are turned
    // back by the time state 4 is stored.
    EXPECT_EQ(follow().target.get(), &world.Object("VanCameraTarget"));
    EXPECT_FALSE(world.Shown("Player"));
    EXPECT_TRUE(world.RunUntil([&] { return world.Playing("FX_Car"); }, 0.2));
    // State 4 marks the end of the drive, so the checks below describe the parked van.
    ASSERT_TRUE(world.RunUntil([&] { return world.RoomState("R3", 4); }, 20));
    EXPECT_EQ(follow().target.get(), &world.Object("Player"));
    EXPECT_FALSE(world.Playing("FX_Car"));
    EXPECT_NEAR(world.Object("Van").transform().position().x,
                world.Object("VanFinalPosition").transform().position().x, 0.05);
    EXPECT_TRUE(world.Get<DoorInteraction>("TrapDoor").IsEnabled);
    EXPECT_FALSE(world.controller().isInputLocked);
    EXPECT_TRUE(world.Shown("Player"));
    // The character reappears at DriveFinal2, not where it stood when the keys were used.
    EXPECT_NEAR(world.agent().transform().position().x,
                world.Object("DriveFinal2").transform().position().x, 0.05);
    EXPECT_GE(world.saves, 1);
    EXPECT_EQ(story, (std::vector<std::string>{"use VanKeyUse E1R8CarKeys", "van drives off",
                                               "van parked"}));
}

// Mend: the keys' use released the lock within 0.1 s, so a tap walked off mid-drive.
TEST_F(DriveTest, TapsDuringTheDriveNeitherWalkNorLeaveTheRoom) {
    world.EnterFrom(3, 2);
    StartTheDrive();
    // Taps every 0.7 s, up to 12 times or 8.4 s, and stops early once isCarKeysUsed is false
    // again, because the lock is not demanded after that.
    for (int tap = 0; tap < 12 && drive().isCarKeysUsed; ++tap) {
        EXPECT_TRUE(world.controller().isInputLocked);
        world.TapObject("Door_R2");
        EXPECT_FALSE(world.agent().canMove);
        world.RunSeconds(0.7);
    }
    ASSERT_TRUE(world.RunUntil([&] { return world.RoomState("R3", 4); }, 20));
    EXPECT_EQ(world.SceneName(), "E1_R3");
}

// Mend: the drive carries the character off the nodes its agent last knew; the next tap must
// still walk it.
TEST_F(DriveTest, RightAfterTheDriveATapOnTheTrapDoorLeadsToTheBasement) {
    world.EnterFrom(3, 2);
    StartTheDrive();
    ASSERT_TRUE(world.RunUntil([&] { return world.RoomState("R3", 4); }, 20));
    // Tapped at once, without letting time pass after the drive, as that is the moment under test.
    world.TapObject("TrapDoor");
    EXPECT_TRUE(world.RunUntilScene("E1_R9", 5));
}

TEST_F(DriveTest, ReenteringAfterTheDriveFindsTheVanMovedAndTheTrapDoorOpen) {
    world.StoreRoom("R3", {{1, true}, {2, true}, {3, true}, {4, true}});
    world.EnterFrom(3, 2);
    // Compared exactly, unlike the 0.05 allowed after a real drive: on entry the van is placed on
    // the spot, not moved there.
    EXPECT_EQ(world.Object("Van").transform().position().xy(),
              world.Object("VanFinalPosition").transform().position().xy());
    EXPECT_TRUE(world.Get<DoorInteraction>("TrapDoor").IsEnabled);
    // Mend: no second drive from the van's new spot.
    EXPECT_FALSE(world.Get<UseItem>("VanKeyUse").IsEnabled);
    world.TapObject("TrapDoor");
    EXPECT_TRUE(world.RunUntilScene("E1_R9"));
}

TEST_F(DriveTest, BeforeTheDriveTheTrapDoorUnderTheVanLeadsNowhere) {
    world.EnterFrom(3, 2);
    EXPECT_FALSE(world.Get<DoorInteraction>("TrapDoor").IsEnabled);
    world.TapObject("TrapDoor");
    // As long as the walk down to the basement is given after the drive, so a trap door that
    // worked would have changed the scene by now.
    world.RunSeconds(5);
    EXPECT_EQ(world.SceneName(), "E1_R3");
}

} // namespace
