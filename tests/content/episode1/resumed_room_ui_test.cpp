#include "base/GlobalProperties.h"
#include "core/GameController.h"
#include "inventory/InventoryButton.h"
#include "inventory/ItemSlot.h"
#include "support/EpisodeRooms.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// What a room offers the player: the inventory button, the using slot and pick-ups.
struct RoomUi {
    bool button = false;
    bool usingSlot = false;
    bool pickups = false;

    bool operator==(const RoomUi&) const = default;
};

std::ostream& operator<<(std::ostream& out, const RoomUi& ui) {
    return out << "button " << ui.button << ", using slot " << ui.usingSlot << ", pick-ups "
               << ui.pickups;
}

RoomUi UiNow(const EpisodeWorld& world) {
    return {world.Shown("InventoryButton"), world.Shown("UsingSlot"),
            GlobalProperties::AllowPickup()};
}

// A room and the doors (to, from) that lead into it from room 2, which shows the UI itself.
struct RoomRoad {
    int room;
    std::vector<std::pair<int, int>> doors;
};

const std::vector<RoomRoad> kRoads = {
    {1, {{2, 1}, {1, 2}}},         {2, {{2, 1}}},         {3, {{2, 1}, {3, 2}}},
    {4, {{2, 1}, {4, 2}}},         {5, {{2, 1}, {5, 2}}}, {6, {{2, 1}, {6, 2}}},
    {7, {{2, 1}, {6, 2}, {7, 6}}}, {8, {{2, 1}, {8, 2}}}, {9, {{2, 1}, {3, 2}, {9, 3}}},
};

// Long enough for room 5's entry cut-scene to give the UI back.
constexpr double kSettle = 8;

} // namespace

// A new process starts with the button and the using slot hidden and pick-ups off; resuming a
// save must give the room what walking in gives it.
TEST(ResumedRoom, EveryResumedRoomHasItsUiAndPickUpsAsAVisitWould) {
    for (const RoomRoad& road : kRoads) {
        SCOPED_TRACE("room " + std::to_string(road.room));
        EpisodeWorld world;
        for (const auto& [to, from] : road.doors) {
            world.EnterFrom(to, from);
        }
        world.RunSeconds(kSettle);
        const RoomUi visited = UiNow(world);
        EXPECT_EQ(visited, (RoomUi{true, true, true}));
        world.controller().SaveGame();

        GlobalProperties::SetAllowPickup(false);
        GlobalProperties::InventoryButton()->Hide();
        GlobalProperties::UsingSlot()->Hide();
        ASSERT_TRUE(world.controller().LoadGame());
        world.Frames(1);
        world.RunSeconds(kSettle);
        ASSERT_EQ(world.SceneName(), "E1_R" + std::to_string(road.room));
        EXPECT_EQ(UiNow(world), visited);
    }
}
