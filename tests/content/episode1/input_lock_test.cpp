#include "base/GlobalProperties.h"
#include "base/InputLock.h"
#include "interaction/DoorInteraction.h"
#include "inventory/InventoryManager.h"
#include "support/EpisodeRooms.h"
#include "support/Room5World.h"
#include "support/UiTaps.h"

#include <gtest/gtest.h>

namespace {

const platform::Vec2 kBackdrop{100, 100};

bool WindowOpen() {
    return GlobalProperties::Inventory()->IsWindowOpen();
}

// The character has reached room 2's door to room 6 and stands there, input locked, for the
// door's delay; the player opens the inventory and chooses the first tile meanwhile.
TEST(InputLock, ChoosingATileWhileADoorHoldsTheInputLeavesItLocked) {
    EpisodeWorld world;
    world.EnterFrom(2, 1);
    world.Hold("E1R1Knife");
    world.TapObject("Door_R6");
    const auto& door = world.Get<DoorInteraction>("Door_R6");
    ASSERT_TRUE(world.RunUntil([&] { return door.BeforeInteractionComplete; }));
    TapUi(world, "InventoryButton");
    TapUi(world, "Tile (1)");
    world.Frames(1);
    ASSERT_FALSE(WindowOpen());
    EXPECT_TRUE(IsInputLocked());
    EXPECT_TRUE(world.RunUntilScene("E1_R6"));
}

// The window is opened on the walk from room 9's ladder across room 5's trigger, so the entry
// run starts with it open.
TEST(InputLock, TheInventoryOpenWhenTheEntryRunStartsCannotReleaseItsLock) {
    Room5World world;
    world.SetGlobal(6);
    world.EnterFrom(5, 9);
    world.TapAt({6, -2});
    world.Frames(1);
    TapUi(world, "InventoryButton");
    ASSERT_TRUE(WindowOpen());
    ASSERT_TRUE(world.RunUntil([&] { return world.Global(3); }));
    world.Frames(1);
    world.Tap(kBackdrop);
    world.Frames(1);
    EXPECT_FALSE(WindowOpen());
    EXPECT_TRUE(IsInputLocked());
    EXPECT_FALSE(world.Shown("InventoryButton"));
    ASSERT_TRUE(world.RunUntil([&] { return world.CountdownRunning(); }));
    EXPECT_FALSE(IsInputLocked());
}

} // namespace
