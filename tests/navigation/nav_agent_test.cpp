/*
 * Puts an agent into a room with a chain of nodes at x = -6, 0 and 6 and checks the state its
 * calls leave behind: the origin and destination nodes, canMove, the path and the animator's
 * parameters. SetUp loads that room before each test, and a test that needs another layout builds
 * one and calls Enter again. The accessors ask the world each time, so they serve the room entered
 * last.
 */
#include "core/GameController.h"
#include "navigation/AnimationTriggerDebug.h"
#include "platform/animation.h"
#include "platform/error.h"
#include "support/NavTestRoom.h"

#include <gtest/gtest.h>

using Direction = NavAgent::Direction;
using platform::Vec2;

namespace {

struct NavAgentTest : ::testing::Test {
    NavWorld world;

    void SetUp() override { world.Enter(ChainLayout({-6, 0, 6})); }
    NavAgent& agent() const { return world.agent(); }
    // Dereferences the agent's animator, so it must not be called in a room built with
    // withAnimator = false.
    platform::Animator& animator() const { return *agent().animator(); }
};

} // namespace

TEST_F(NavAgentTest, SetDirectionTurnsOnlyTheDrawing) {
    // Left makes the x scale negative and Right makes it positive, keeping its size (2 stays 2),
    // while Both leaves the sign alone. The direction field is reset before each turn and must
    // still read Both afterwards.
    const struct {
        float scaleBefore;
        Direction turn;
        float scaleAfter;
    } cases[] = {
        {1, Direction::Left, -1}, {-1, Direction::Left, -1}, {-1, Direction::Right, 1},
        {2, Direction::Right, 2}, {-1, Direction::Both, -1}, {1, Direction::Both, 1},
    };
    for (const auto& c : cases) {
        agent().transform().localScale.x = c.scaleBefore;
        agent().direction = Direction::Both;
        agent().SetDirection(c.turn);
        EXPECT_EQ(agent().transform().localScale.x, c.scaleAfter);
        EXPECT_EQ(agent().direction, Direction::Both);
    }
}

TEST_F(NavAgentTest, StopSwapsTheNodesAndASecondStopRestoresThem) {
    // The agent starts with node 1 as its origin, so the pair (1, 2) becomes (2, 1) on the first
    // Stop and (1, 2) again on the second.
    agent().destinationNode = &world.node(2);
    agent().Stop();
    EXPECT_EQ(agent().originNode.get(), &world.node(2));
    EXPECT_EQ(agent().destinationNode.get(), &world.node(1));
    // Disabling the agent in between shows that the swap takes place in a disabled agent as well.
    agent().isEnabled = false;
    agent().Stop();
    EXPECT_EQ(agent().originNode.get(), &world.node(1));
    EXPECT_EQ(agent().destinationNode.get(), &world.node(2));
}

TEST_F(NavAgentTest, AnAbsentDestinationReadsAsTheOrigin) {
    agent().destinationNode = nullptr;
    EXPECT_EQ(agent().DestinationNode(), &world.node(1));
    // The getter also writes: after the call above the field itself holds the origin and is no
    // longer null.
    EXPECT_EQ(agent().destinationNode.get(), &world.node(1));
}

TEST_F(NavAgentTest, AssigningNoDestinationStops) {
    agent().destinationNode = &world.node(2);
    // Move turns canMove on first, so the false below must come from assigning null. If null were
    // ignored and the agent merely stopped, the swap would leave node 2 as the origin.
    agent().Move();
    agent().SetDestinationNode(nullptr);
    EXPECT_FALSE(agent().canMove);
    EXPECT_EQ(agent().originNode.get(), &world.node(1)) << "destination = origin, then the swap";
    EXPECT_EQ(agent().destinationNode.get(), &world.node(1));
}

TEST_F(NavAgentTest, AWalkWithoutADesiredNodeFailsAfterSettingOff) {
    EXPECT_THROW(agent().SetDestinationNode(&world.node(2)), platform::GameError);
    // The error comes late in the call: by then the destination is stored, canMove is on and the
    // walking animation runs, and none of it is rolled back.
    EXPECT_EQ(agent().destinationNode.get(), &world.node(2));
    EXPECT_TRUE(agent().canMove);
    EXPECT_EQ(animator().GetFloat("Speed"), 1);
}

TEST_F(NavAgentTest, ADisabledAgentTakesTheDestinationButDoesNotMove) {
    agent().isEnabled = false;
    // A desired node is supplied so that its absence, which makes the enabled agent throw, plays
    // no part here.
    agent().desiredNode = &world.node(3);
    agent().SetDestinationNode(&world.node(2));
    EXPECT_EQ(agent().destinationNode.get(), &world.node(2));
    EXPECT_FALSE(agent().canMove);
    EXPECT_TRUE(agent().pathNodes.empty());
}

TEST_F(NavAgentTest, AnUnreachableTargetLeavesTheCharacterStandingWhereItIs) {
    NavRoomLayout layout = ChainLayout({-6, 0});
    // Adds node 3 at (6, -2) with an empty neighbour list. Nodes 1 and 2 link just to each other,
    // so no edge leads to it.
    layout.nodes.push_back({{6, -2}, {}});
    world.Enter(layout);
    const Vec2 start = world.agentPosition();
    agent().desiredNode = &world.node(3);
    agent().desiredDetector = &world.pathDetector("Floor (1-2)");
    agent().desiredPosition = {6, -2};
    agent().SetDestinationNode(&world.node(2));
    world.RunSeconds(1);
    EXPECT_TRUE(Near(world.agentPosition(), start));
    EXPECT_FALSE(agent().canMove);
    EXPECT_TRUE(agent().pathNodes.empty());
    // Both ends of the agent's route are back at node 1, the place where it stands, although node
    // 2 was assigned as destination.
    EXPECT_EQ(agent().originNode.get(), &world.node(1));
    EXPECT_EQ(agent().DestinationNode(), &world.node(1));
}

TEST_F(NavAgentTest, ACharacterStandingOnANodeWithoutNeighboursIsNeverDetected) {
    NavRoomLayout layout = ChainLayout({-6, 0});
    // A node looks for the foot along the edges to its own neighbours, so node 1 has nothing left
    // to test. Node 2 still lists node 1, and that edge ends right under the character.
    layout.nodes[0].neighbours.clear();
    world.Enter(layout);
    EXPECT_FALSE(world.node(1).DoRayCast());
    EXPECT_TRUE(world.node(2).DoRayCast());
}

TEST_F(NavAgentTest, TheWalkingAnimationIsPutBackWhenSomethingZeroesIt) {
    world.TapAt(3, -2);
    // Zeroed in the middle of a walk: the frame that follows has to write the walking value 1
    // again.
    animator().SetFloat("Speed", 0);
    world.Frames(1);
    EXPECT_EQ(animator().GetFloat("Speed"), 1);
}

TEST_F(NavAgentTest, ACharacterWithoutAnimatorWalksAndStops) {
    NavRoomLayout layout = ChainLayout({-6, 0, 6});
    layout.withAnimator = false;
    world.Enter(layout);
    world.TapAt(3, -2);
    world.WalkUntilStanding();
    EXPECT_GE(world.agentPosition().x, 3);
    // The named action accepts the missing animator without an error, whereas PlayAnimation with a
    // trigger name throws.
    agent().PlayAnimation_PickUp_Standing();
    EXPECT_THROW(agent().PlayAnimation("UseItem"), platform::GameError);
}

TEST_F(NavAgentTest, ActionAnimationsStopTheCharacterAndSetTheirTriggers) {
    const struct {
        void (NavAgent::*play)();
        const char* trigger;
    } cases[] = {
        {&NavAgent::PlayAnimation_PickUp_Standing, "Pickup"},
        {&NavAgent::PlayAnimation_PickUp_Sit, "Pickup_Sit"},
        {&NavAgent::PlayAnimation_OpenDoor, "Pickup"},
    };
    for (const auto& c : cases) {
        // Two rows share the trigger "Pickup", so a leftover from the first would let the third
        // pass without setting anything. Move is repeated because each action stops the agent.
        animator().ResetTrigger(c.trigger);
        agent().Move();
        (agent().*c.play)();
        EXPECT_FALSE(agent().canMove) << c.trigger;
        EXPECT_TRUE(animator().IsTriggerSet(c.trigger)) << c.trigger;
    }
    agent().PlayAnimation("UseItem");
    EXPECT_TRUE(animator().IsTriggerSet("UseItem"));
}

TEST_F(NavAgentTest, ActionAnimationsDoNothingWhileDisabled) {
    // Moving before the agent is disabled gives canMove a value that an action would have changed,
    // so true at the end shows that nothing ran.
    agent().Move();
    agent().isEnabled = false;
    agent().PlayAnimation_PickUp_Standing();
    agent().PlayAnimation("UseItem");
    EXPECT_TRUE(agent().canMove);
    EXPECT_FALSE(animator().IsTriggerSet("Pickup"));
    EXPECT_FALSE(animator().IsTriggerSet("UseItem"));
}

TEST_F(NavAgentTest, TheSpeedGuardRestoresTheDefaultSpeedUnlessInputIsLocked) {
    platform::Scenes().activeScene()->CreateObject("Guard").AddComponent<AnimationTriggerDebug>();
    world.Frames(1);
    animator().speed = 0.5f;
    // The lock is set before the next frame runs, otherwise the guard would overwrite 0.5 before
    // it could be checked.
    world.controller().isInputLocked = true;
    world.Frames(1);
    EXPECT_EQ(animator().speed, 0.5f);
    world.controller().isInputLocked = false;
    world.Frames(1);
    EXPECT_EQ(animator().speed, agent().defaultAnimatorSpeed);
}
