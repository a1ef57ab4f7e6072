/*
 * Drives taps through the input path and checks the walk that follows: the desired node, the nodes
 * of the path, the heading and the resting place. A floor tap finds a detector, picks a desired
 * node and sets the character moving; frames then carry it from node to node until it passes the
 * tapped point or a node ends the walk. A standing character keeps an origin and a destination
 * node from which the next search starts, so many tests check that pair after a walk. Walking
 * covers 2 units per second and running 3.
 */
#include "content/episode1/scenes/Episode1Scenes.h"
#include "navigation/NavPathFinder.h"
#include "platform/animation.h"
#include "platform/physics2d.h"
#include "support/NavTestRoom.h"

#include <gtest/gtest.h>
#include <vector>

using Direction = NavAgent::Direction;
using platform::Vec2;

namespace {

struct NavTapTest : ::testing::Test {
    NavWorld world;

    // An animator value, not a velocity: 0 is standing, 1 walking and 2 running.
    float Speed() const { return world.agent().animator()->GetFloat("Speed"); }
};

// Two nodes at x = -5 and x = 5 that list each other, one detector over them.
NavRoomLayout TwoNodes() {
    return ChainLayout({-5, 5});
}

} // namespace

TEST_F(NavTapTest, ATapOnTheFloorWalksLegByLegAndStopsAtTheTappedPoint) {
    world.Enter(ChainLayout({-6, 0, 6}));
    world.TapAt(3, -2);
    EXPECT_TRUE(world.agent().canMove);
    EXPECT_EQ(Speed(), 1);
    EXPECT_EQ(world.agent().desiredNode.get(), &world.node(3));
    world.WalkUntilStanding();
    const float x = world.agentPosition().x;
    EXPECT_GE(x, 3);
    // The character may overshoot the tapped point by at most one walking frame, 2 / 60 = 0.033
    // units, plus a margin for rounding.
    EXPECT_LT(x, 3 + 2.0f / 60 + 1e-4f);
    // After the stop, the node it was heading for is the origin and the node behind it the
    // destination.
    EXPECT_EQ(world.agent().originNode.get(), &world.node(3));
    EXPECT_EQ(world.agent().destinationNode.get(), &world.node(2));
    EXPECT_EQ(Speed(), 0);
}

TEST_F(NavTapTest, ATapBeyondTheLastNodeStopsOnTheDesiredNode) {
    world.Enter(ChainLayout({-6, 0, 6}));
    world.TapAt(6.3f, -2);
    world.WalkUntilStanding();
    // 6.3 lies past the last node at 6, so that node ends the walk and fills both the origin and
    // the destination.
    EXPECT_TRUE(Near(world.agentPosition(), (Vec2{6, -2})));
    EXPECT_EQ(world.agent().originNode.get(), &world.node(3));
    EXPECT_EQ(world.agent().destinationNode.get(), &world.node(3));
}

TEST_F(NavTapTest, ADeadEndOnTheWayStopsTheWalkThere) {
    NavRoomLayout layout = ChainLayout({-6, 0, 6});
    layout.nodes[1].isDeadEnd = true;
    world.Enter(layout);
    world.TapAt(6.3f, -2);
    world.WalkUntilStanding();
    // A further second shows that the walk does not resume towards node 3.
    world.RunSeconds(1);
    EXPECT_TRUE(Near(world.agentPosition(), (Vec2{0, -2})));
    EXPECT_EQ(world.agent().originNode.get(), &world.node(2));
    EXPECT_EQ(world.agent().destinationNode.get(), &world.node(1));
}

// A character that stopped in mid-segment on its way from N1 to N2 stands between origin N2
// and destination N1.
struct MidSegmentTest : NavTapTest {
    void SetUp() override {
        world.Enter(TwoNodes());
        world.TapAt(0, -2);
        world.WalkUntilStanding();
        // A failed assertion here ends the set-up and keeps the test body from running on a wrong
        // start.
        ASSERT_EQ(world.agent().originNode.get(), &world.node(2));
        ASSERT_EQ(world.agent().destinationNode.get(), &world.node(1));
        ASSERT_NEAR(world.agentPosition().x, 0, 0.05f);
        world.RunSeconds(1);
    }
};

TEST_F(MidSegmentTest, ATapAheadOnTheOriginSideRebasesAndWalksOn) {
    world.TapAt(2, -2);
    EXPECT_EQ(world.agent().desiredNode.get(), &world.node(2));
    // The character stands near 0 with node 2 as its origin, and the tap at 2 lies towards that
    // same node. The search therefore starts from node 1 instead, and the character joins the
    // segment from node 1 to node 2 part-way.
    EXPECT_EQ(world.agent().pathNodes, (std::vector<NavNode*>{&world.node(1), &world.node(2)}));
    EXPECT_EQ(world.agent().direction, Direction::Right);
    world.WalkUntilStanding();
    EXPECT_GE(world.agentPosition().x, 2);
    EXPECT_LT(world.agentPosition().x, 2.05f);
}

TEST_F(MidSegmentTest, ATapBehindTakesTheLongerPathWithoutARebase) {
    world.TapAt(-2, -2);
    EXPECT_EQ(world.agent().desiredNode.get(), &world.node(1));
    // Node 2 is already the origin and node 1 lies beyond the tap, so a search from node 2 gives
    // the right heading without a change of origin.
    EXPECT_EQ(world.agent().pathNodes, (std::vector<NavNode*>{&world.node(2), &world.node(1)}));
    EXPECT_EQ(world.agent().direction, Direction::Left);
    world.WalkUntilStanding();
    EXPECT_LE(world.agentPosition().x, -2);
    EXPECT_GT(world.agentPosition().x, -2.05f);
}

TEST_F(NavTapTest, ADoubleTapRunsAndALaterSingleTapWhileStandingWalks) {
    world.Enter(ChainLayout({-8, 8}));
    world.TapAt(-2, -2);
    // The taps land 8 units apart but follow each other directly, which makes them a double tap.
    world.TapAt(6, -2);
    EXPECT_TRUE(world.agent().isRunning);
    EXPECT_EQ(Speed(), 2);
    const float before = world.agentPosition().x;
    world.Frames(1);
    EXPECT_NEAR(world.agentPosition().x - before, 3.0f / 60, 1e-4f);

    world.RunSeconds(0.5);
    world.TapAt(7, -2);
    EXPECT_TRUE(world.agent().isRunning) << "a single tap while moving keeps the pace";
    world.WalkUntilStanding();
    world.RunSeconds(1);
    world.TapAt(-6, -2);
    EXPECT_FALSE(world.agent().isRunning);
    EXPECT_EQ(Speed(), 1);
}

TEST_F(NavTapTest, AScreenTapBehindTheCharacterTurnsItsHeadingAndStopsIt) {
    world.Enter(TwoNodes());
    world.TapAt(2, -2);
    world.RunSeconds(1);
    ASSERT_TRUE(world.agent().canMove);
    const float x = world.agentPosition().x;
    // After a second the character is near x = -3, so a point at x = -7 lies behind it. Its height
    // of 3 is off the floor, and the desired position of the earlier tap has to survive.
    world.Press(GameWorld::Screen(-7, 3));
    EXPECT_EQ(world.agent().direction, Direction::Left);
    EXPECT_FALSE(world.agent().canMove);
    EXPECT_EQ(world.agentPosition().x, x);
    EXPECT_TRUE(Near(world.agent().desiredPosition, (Vec2{2, -2})))
        << "a screen tap is no floor tap";
}

TEST_F(NavTapTest, ATapOnAnotherObjectOnlyMovesTheDesiredPosition) {
    world.Enter(TwoNodes());
    platform::GameObject& crate = platform::Scenes().activeScene()->CreateObject("Crate");
    crate.layer = Episode1Layers::Interactable;
    crate.transform().localPosition = {0, 2, 0};
    crate.AddComponent<platform::BoxCollider2D>();
    world.TapAt(0, 2);
    EXPECT_TRUE(Near(world.agent().desiredPosition, (Vec2{0, 2})));
    EXPECT_FALSE(world.agent().desiredDetector);
    EXPECT_FALSE(world.agent().canMove);
    EXPECT_EQ(world.agent().originNode.get(), &world.node(1));
}

TEST(NavTapDetector, ADetectorWithOnePresentNodeTakesTheTapButDoesNotWalk) {
    constexpr int kAbsent = NavRoomLayout::kAbsent;
    // The second list has three entries but a single present node, so the check has to count
    // nodes, not entries. Each round builds its own world, which keeps the first round's log out
    // of the second.
    for (const std::vector<int>& nodes : {std::vector<int>{1}, {kAbsent, 1, kAbsent}}) {
        NavWorld world;
        NavRoomLayout layout = TwoNodes();
        layout.detectors = {{"Short", nodes}};
        world.Enter(layout);
        world.TapAt(5, -2);
        EXPECT_TRUE(Near(world.agent().desiredPosition, (Vec2{5, -2})));
        EXPECT_EQ(world.agent().desiredDetector.get(), &world.pathDetector("Short"));
        EXPECT_TRUE(world.Logged("lists fewer than two nodes")) << nodes.size();
        world.RunSeconds(1);
        EXPECT_FALSE(world.agent().canMove);
        EXPECT_TRUE(Near(world.agentPosition(), (Vec2{-5, -2})));
    }
}

TEST_F(NavTapTest, AbsentDetectorEntriesAreSkippedByTheTapAndByTheStopTest) {
    constexpr int kAbsent = NavRoomLayout::kAbsent;
    NavRoomLayout layout = TwoNodes();
    layout.detectors = {{"Gappy", {kAbsent, 0, kAbsent, 1}}};
    world.Enter(layout);
    world.TapAt(2, -2);
    EXPECT_EQ(world.agent().desiredNode.get(), &world.node(2));
    // Without a working stop test the walk would carry on to the node at x = 5.
    world.WalkUntilStanding();
    EXPECT_GE(world.agentPosition().x, 2) << "the stop test found the detector's two nodes";
    EXPECT_LT(world.agentPosition().x, 2.05f);
}

TEST_F(NavTapTest, ADisabledAgentStaysWhereItIs) {
    world.Enter(TwoNodes());
    world.agent().isEnabled = false;
    world.TapAt(2, -2);
    EXPECT_EQ(world.agent().destinationNode.get(), &world.node(1)) << "the tap still assigns it";
    world.RunSeconds(1);
    EXPECT_FALSE(world.agent().canMove);
    EXPECT_TRUE(Near(world.agentPosition(), (Vec2{-5, -2})));
}

TEST_F(NavTapTest, ATapIsIgnoredOnceAnEarlierHandlerLockedInput) {
    world.Frames(1);
    // Subscribed before the room and its agent are loaded, so this handler runs ahead of the
    // agent's own.
    auto lock = world.detector().GameObjectClicked.Subscribe(
        [this](const ClickDetector::ClickList&, Vec2) { world.controller().isInputLocked = true; });
    world.Enter(TwoNodes());
    world.TapAt(2, -2);
    EXPECT_TRUE(Near(world.agent().desiredPosition, Vec2{-5, -2}));
    world.RunSeconds(1);
    EXPECT_FALSE(world.agent().canMove);
    EXPECT_TRUE(Near(world.agentPosition(), Vec2{-5, -2}));
}

TEST_F(NavTapTest, HeadingBothWaysTheWalkPassesTheTappedPoint) {
    world.Enter(TwoNodes());
    world.TapAt(2, -2);
    // Set after the tap, which chooses a heading itself. With Both, the tapped point at 2 does not
    // count as passed, so only the node at x = 5 ends the walk.
    world.agent().direction = Direction::Both;
    world.WalkUntilStanding();
    EXPECT_TRUE(Near(world.agentPosition(), Vec2{5, -2}));
    EXPECT_EQ(world.agent().originNode.get(), &world.node(2));
}

TEST_F(NavTapTest, ATapWithoutAnOriginNodeEndsWithoutWalking) {
    world.Enter(TwoNodes());
    world.agent().originNode = nullptr;
    world.agent().destinationNode = nullptr;
    world.TapAt(2, -2);
    EXPECT_TRUE(world.Logged("no origin node"));
    world.RunSeconds(1);
    EXPECT_FALSE(world.agent().canMove);
    EXPECT_TRUE(Near(world.agentPosition(), Vec2{-5, -2}));
}

// The agent takes over the tap's own search instead of searching a third time: its path must be
// the one a search of its own, from the same node to the same target, gives.
TEST_F(NavTapTest, TheTapsWalkIsThePathTheAgentsOwnSearchWouldGive) {
    // A chain whose far end loops back, so the searches branch and backtrack.
    NavRoomLayout layout = ChainLayout({-6, -3, 0, 3, 6});
    // nodes[1] at x = -3 and nodes[4] at x = 6 now list each other, giving a one-leg route beside
    // the three legs along the chain.
    layout.nodes[4].neighbours.push_back(1);
    layout.nodes[1].neighbours.push_back(4);
    world.Enter(layout);
    int walks = 0;
    for (const float x : {4.5f, -4.5f, 1.5f, 5.5f, -1.5f, -5.5f, 2.5f}) {
        world.TapAt(x, -2);
        if (!world.agent().canMove) {
            continue; // a tap close behind the character only turns it
        }
        ++walks;
        const std::vector<NavNode*> walked = world.agent().pathNodes;
        // Searched before the walk goes on, because the walk changes originNode.
        const std::vector<NavNode*> own = NavPathFinder::InStampOrder(NavPathFinder::FindPath(
            nullptr, world.agent().originNode.get(), world.agent().desiredNode.get()));
        EXPECT_EQ(walked, own) << x;
        world.WalkUntilStanding();
    }
    // Guards against passing on too few comparisons: at least 5 of the 7 taps must walk.
    EXPECT_GE(walks, 5);
}
