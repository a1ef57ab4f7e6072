/*
 * Plays room 2's disposal room door through taps in an EpisodeWorld: refused without the keycard,
 * opened with it, or found open on coming from room 5 with global 8 set. The tests watch the
 * spoken lines, the door's IsEnabled and the stored flags, namely global 8 and state 1 of R2.
 */
#include "content/episode1/E1_R2_DisposalRoomDoor.h"
#include "core/GameController.h"
#include "interaction/DoorInteraction.h"
#include "navigation/NavAgent.h"
#include "platform/text.h"
#include "support/EpisodeRooms.h"

#include <gtest/gtest.h>

namespace {

const std::string kRefusal = "This door needs a keycard! Maybe there is one around here somewhere!";

struct CorridorTest : ::testing::Test {
    EpisodeWorld world;

    // Looks the door up at each call, so a test that leaves and re-enters the room asks for it
    // anew instead of keeping an old reference.
    DoorInteraction& disposalDoor() const { return world.Get<DoorInteraction>("DisposalRoomDoor"); }
};

TEST_F(CorridorTest, AnEmptyHandedTapFromAcrossTheRoomStopsTheCharacterNearTheDoorWithTheLine) {
    world.EnterFrom(2, 1);
    const float doorX = world.Object("DisposalRoomDoor").transform().position().x;
    const float distance = world.Get<E1_R2_DisposalRoomDoor>("DisposalRoomDoor").distance;
    world.TapObject("DisposalRoomDoor");
    ASSERT_TRUE(world.RunUntil([&] { return !world.lines.empty(); }));
    EXPECT_EQ(world.lines, (std::vector<std::string>{kRefusal}));
    EXPECT_FALSE(world.agent().canMove);
    // The character halts short of the door on its left side, at the door's own configured
    // distance.
    EXPECT_NEAR(world.agent().transform().position().x, doorX - distance, 0.1);
    // Two more seconds give a wrongly started room change time to show.
    world.RunSeconds(2);
    EXPECT_EQ(world.SceneName(), "E1_R2");
}

TEST_F(CorridorTest, ATapElsewhereCancelsTheRefusal) {
    world.EnterFrom(2, 1);
    world.TapObject("DisposalRoomDoor");
    world.Frames(10);
    world.TapObject("Door_R3");
    world.RunSeconds(1);
    EXPECT_TRUE(world.lines.empty());
}

TEST_F(CorridorTest, TheKeycardOpensTheDoorWithoutTheLineAndTheNextEntryFindsItOpen) {
    world.EnterFrom(2, 1);
    world.Hold("E1R7KeyCard");
    world.TapObject("DisposalRoomDoor");
    ASSERT_TRUE(world.RunUntil([&] { return disposalDoor().IsEnabled; }));
    EXPECT_TRUE(world.lines.empty());
    EXPECT_TRUE(world.Global(8));
    EXPECT_TRUE(world.RoomState("R2", 1));
    // Going to room 3 and back makes the door take its open state from what was stored, not from
    // the tap just made.
    world.EnterFrom(3, 2);
    world.EnterFrom(2, 3);
    EXPECT_TRUE(disposalDoor().IsEnabled);
    world.TapObject("DisposalRoomDoor");
    EXPECT_TRUE(world.RunUntil([] { return GlobalProperties::CurrentRoomNumber() == 5; }));
}

TEST_F(CorridorTest, HavingBeenInTheAcidRoomOpensTheDoorFromThatSide) {
    world.SetGlobal(8);
    world.EnterFrom(2, 5);
    EXPECT_TRUE(disposalDoor().IsEnabled);
    EXPECT_TRUE(world.RoomState("R2", 1));
}

TEST_F(CorridorTest, InPersianTheRefusalShowsShaped) {
    world.controller().Language = "FA";
    std::string shown;
    // The callback writes to shown by reference, so the string is declared first and outlives the
    // subscription.
    const platform::Subscription subtitles = world.controller().SubtitleShown.Subscribe(
        [&](const GameController::Dialog&, const std::string& text) { shown = text; });
    world.EnterFrom(2, 1);
    world.TapObject("DisposalRoomDoor");
    ASSERT_TRUE(world.RunUntil([&] { return !shown.empty(); }));
    // The expected text passes through the same ShapeRtl, so this pins the wording and that
    // shaping is applied, not the shaped glyphs themselves.
    EXPECT_EQ(shown,
              platform::ShapeRtl("این در فقط با کارت باز میشه! باید یه کارت همین دور و ورا باشه!"));
}

} // namespace
