/*
 * Checks what entering a room does with the entry position and direction held in GlobalProperties:
 * the character stands at that place, input is unlocked again and the screen has faded in.
 */
#include "base/GlobalProperties.h"
#include "presentation/DesolveScreen.h"
#include "support/NavTestRoom.h"

#include <gtest/gtest.h>

TEST(RoomAgentPosition, UnlocksPlacesTheCharacterAndDissolvesTheScreenIn) {
    NavWorld world;
    world.Frames(1);
    GlobalProperties::SetEntryRoomPosition(platform::Vec3{2, -2, 0});
    GlobalProperties::SetEntryDirection(GlobalProperties::Direction::Left);
    world.controller().isInputLocked = true;
    DesolveScreen* screen = GlobalProperties::DesolveScreen();
    ASSERT_NE(screen, nullptr);
    bool fadedIn = false;
    // Subscribed before Enter, because the fade-in ends within that call.
    auto subscription = screen->FadeInEnded.Subscribe([&fadedIn] { fadedIn = true; });

    world.Enter(ChainLayout({0, 2, 4}));

    EXPECT_FALSE(world.controller().isInputLocked);
    EXPECT_TRUE(Near(world.agentPosition(), {2, -2}));
    EXPECT_TRUE(fadedIn);
}
