/*
 * Checks what the global lookups return in a freshly built GameWorld, where there is no agent, and
 * pins the automatic save's full path. The order matters: the subtitle container must be looked up
 * before the first frame runs, because afterwards the same lookup gives null.
 */
#include "base/GameGlobalProperties.h"
#include "base/GlobalProperties.h"
#include "inventory/ItemSlot.h"
#include "support/GameWorld.h"

#include <gtest/gtest.h>

TEST(GlobalProperties, LookupsFindTheSharedObjectsOrNothing) {
    GameWorld world;
    EXPECT_NE(GlobalProperties::GameController(), nullptr);
    EXPECT_NE(GlobalProperties::ClickDetector(), nullptr);
    EXPECT_NE(GlobalProperties::InventoryButton(), nullptr);
    EXPECT_NE(GlobalProperties::Inventory(), nullptr);
    EXPECT_NE(GlobalProperties::UsingSlot(), nullptr);
    // Compares addresses, so the lookup must give the slot's own object, not an equal one.
    EXPECT_EQ(GlobalProperties::UsingSlotGameObject(),
              &GlobalProperties::UsingSlot()->gameObject());
    EXPECT_NE(GlobalProperties::ReverseTimer(), nullptr);
    EXPECT_NE(GlobalProperties::SubtitleContainer(), nullptr);
    EXPECT_EQ(GlobalProperties::Agent(), nullptr);
    EXPECT_NE(GlobalProperties::AudioManager(), nullptr);
    EXPECT_EQ(GameGlobalProperties::Episode1_SaveGamePath(),
              "/storage/emulated/0/Kelvanorrish/Tarrowden/E1/SaveGame/"
              "Tarrowden_E1_SaveGame_AutoSave000.sg");
    world.Frames(1);
    EXPECT_EQ(GlobalProperties::SubtitleContainer(), nullptr); // inactive from the first frame
}
