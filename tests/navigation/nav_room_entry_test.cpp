/*
 * Checks how entry values stored in GlobalProperties place the character when a room loads.
 * SetEntry stores position, heading, node names and path name. EnterLocked then locks input, loads
 * a room built from Room() and runs its first frame, after which the values must have taken effect
 * and the lock must be gone. SetEntry has to come before EnterLocked, since the values are used on
 * the way in.
 */
#include "navigation/NavPath.h"
#include "platform/animation.h"
#include "support/NavTestRoom.h"

#include <gtest/gtest.h>

using Direction = NavAgent::Direction;
using platform::Vec2;
using platform::Vec3;

namespace {

struct NavRoomEntryTest : ::testing::Test {
    NavWorld world;

    // The scene puts the character on node 1, facing right.
    static NavRoomLayout Room() {
        NavRoomLayout layout = ChainLayout({-6, 0, 6});
        // Layout indices count from 0 and node numbers from 1, so index 0 is world.node(1).
        layout.originNode = 0;
        layout.destinationNode = 1;
        return layout;
    }
    void SetEntry(const char* origin, const char* destination) {
        GlobalProperties::SetEntryRoomPosition(Vec3{2, -2, 0});
        GlobalProperties::SetEntryDirection(Direction::Left);
        GlobalProperties::SetEntryOriginNode(origin);
        GlobalProperties::SetEntryDestinationNode(destination);
        GlobalProperties::SetEntryPathName("Path (1)");
    }
    void EnterLocked() {
        world.Frames(1);
        world.controller().isInputLocked = true;
        world.engine->scenes().Register(
            "NavRoom", [](platform::Scene& scene) { BuildNavRoom(scene, Room()); });
        world.EnterRoom("NavRoom");
        world.Frames(1);
    }
};

} // namespace

TEST_F(NavRoomEntryTest, TheEntryValuesPlaceTheCharacterWhichStandsAfterItsFirstFrame) {
    SetEntry("Node (2)", "Node (3)");
    EnterLocked();
    NavAgent& agent = world.agent();
    EXPECT_FALSE(world.controller().isInputLocked);
    EXPECT_TRUE(Near(world.agentPosition(), Vec2{2, -2}));
    EXPECT_LT(agent.transform().localScale.x, 0);
    EXPECT_EQ(agent.path->gameObject().name, "Path (1)");
    EXPECT_FALSE(agent.canMove);
    // The entry named Node (2) as origin and Node (3) as destination; the pair is swapped once the
    // character stands.
    EXPECT_EQ(agent.originNode.get(), &world.node(3));
    EXPECT_EQ(agent.destinationNode.get(), &world.node(2));
    EXPECT_EQ(agent.animator()->GetFloat("Speed"), 0);
    world.RunSeconds(1);
    EXPECT_TRUE(Near(world.agentPosition(), Vec2{2, -2}));
}

TEST_F(NavRoomEntryTest, AnUnknownOriginNodeLeavesTheScenesNodes) {
    SetEntry("Nowhere", "Node (3)");
    EnterLocked();
    EXPECT_TRUE(Near(world.agentPosition(), Vec2{2, -2}));
    EXPECT_EQ(world.agent().originNode.get(), &world.node(1));
    EXPECT_EQ(world.agent().destinationNode.get(), &world.node(2));
}

TEST_F(NavRoomEntryTest, AnUnknownDestinationNodeKeepsTheNewOrigin) {
    SetEntry("Node (3)", "");
    EnterLocked();
    // Unlike in the first test the pair is not swapped: the origin comes from the entry and the
    // destination is still node 2 from Room().
    EXPECT_EQ(world.agent().originNode.get(), &world.node(3));
    EXPECT_EQ(world.agent().destinationNode.get(), &world.node(2));
    EXPECT_FALSE(world.agent().canMove);
}

TEST_F(NavRoomEntryTest, WithoutAnEntryPositionTheCharacterStaysWhereTheScenePutIt) {
    EnterLocked();
    EXPECT_FALSE(world.controller().isInputLocked);
    EXPECT_TRUE(Near(world.agentPosition(), Vec2{-6, -2}));
    EXPECT_EQ(world.agent().originNode.get(), &world.node(1));
}
