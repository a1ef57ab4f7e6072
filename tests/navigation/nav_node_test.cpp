/*
 * Checks how nodes find the character's foot on their edges, how a path collects its nodes, and
 * how masks and gates choose the character's drawing order. The room holds three nodes at (-6,
 * -2), (0, -2) and (6, -2), and PlaceCharacter sets the agent down anywhere without a walk. Direct
 * DoRayCast calls need no frame in between, while the mask and the gate do their work as frames
 * run.
 */
#include "navigation/NavLayerOrderGate.h"
#include "navigation/NavObstacleMask.h"
#include "navigation/NavPath.h"
#include "platform/physics2d.h"
#include "platform/render.h"
#include "support/NavTestRoom.h"

#include <functional>
#include <gtest/gtest.h>

using platform::Vec2;
using platform::Vec3;

namespace {

struct NavNodeTest : ::testing::Test {
    NavWorld world;

    void SetUp() override { world.Enter(ChainLayout({-6, 0, 6})); }
    void PlaceCharacter(Vec2 at) const { world.agent().transform().SetPosition(Vec3(at)); }
    platform::Scene& room() const { return *platform::Scenes().activeScene(); }
    // Reads the order from the sprite on "Body", looked up again on each call; that is the value
    // the mask and the gate change.
    int CharacterOrder() const {
        return platform::Scenes()
            .Find("Body")
            ->GetComponent<platform::SpriteRenderer>()
            ->sortingOrder;
    }
};

} // namespace

TEST_F(NavNodeTest, ANodeDetectsTheFootOnAnyOfItsEdges) {
    // A foot at x = -3 lies on the edge between nodes 1 and 2, so both ends report it. At x = 0 it
    // touches both edges and all three nodes report it, and at (3, 0) it is two units above the
    // edges and none does.
    const struct {
        Vec2 foot;
        bool first, middle, last;
    } cases[] = {
        {{-6, -2}, true, true, false}, {{-3, -2}, true, true, false}, {{0, -2}, true, true, true},
        {{3, -2}, false, true, true},  {{3, 0}, false, false, false},
    };
    for (const auto& c : cases) {
        PlaceCharacter(c.foot);
        EXPECT_EQ(world.node(1).DoRayCast(), c.first) << c.foot.x << ", " << c.foot.y;
        EXPECT_EQ(world.node(2).DoRayCast(), c.middle) << c.foot.x << ", " << c.foot.y;
        EXPECT_EQ(world.node(3).DoRayCast(), c.last) << c.foot.x << ", " << c.foot.y;
    }
}

// The edge test keeps its answer between calls only while nothing it reads has changed.
TEST_F(NavNodeTest, TheEdgeTestSeesEveryChangeOfTheFootAndTheNodes) {
    platform::GameObject& foot = *platform::Scenes().Find("FootDetector");
    auto& collider = *foot.GetComponent<platform::Collider2D>();
    NavNode& first = world.node(1);
    // The steps build on each other: a change that hides the foot is undone by the next entry, so
    // a false answer that stuck would show up there. The second entry changes nothing and must
    // repeat the first answer.
    const struct {
        const char* change;
        std::function<void()> make;
        bool onFirst;
    } steps[] = {
        {"on the first edge",
         [&] {
             PlaceCharacter({-3, -2});
         },
         true},
        {"unchanged", [] {}, true},
        {"walked past the first node's edges",
         [&] {
             PlaceCharacter({3, -2});
         },
         false},
        {"back",
         [&] {
             PlaceCharacter({-3, -2});
         },
         true},
        {"collider disabled", [&] { collider.enabled = false; }, false},
        {"collider enabled", [&] { collider.enabled = true; }, true},
        {"detector scaled to nothing", [&] { foot.transform().localScale = Vec3::Zero(); }, false},
        {"detector scaled back", [&] { foot.transform().localScale = Vec3::One(); }, true},
        {"detector deactivated", [&] { foot.SetActive(false); }, false},
        {"detector activated", [&] { foot.SetActive(true); }, true},
        {"neighbour moved away",
         [&] {
             // The edge now runs straight up at x = -6, three units to the left of the foot at x =
             // -3.
             world.node(2).transform().SetPosition({-6, 5, 0});
         },
         false},
        {"neighbour moved back",
         [&] {
             world.node(2).transform().SetPosition({0, -2, 0});
         },
         true},
        {"edge removed", [&] { first.nodes.clear(); }, false},
        {"edge restored", [&] { first.nodes.push_back(&world.node(2)); }, true},
        {"node moved",
         [&] {
             // The edge now slopes from (-6, 4) to (0, -2) and passes x = -3 at y = 1, three units
             // above the foot.
             first.transform().SetPosition({-6, 4, 0});
         },
         false},
    };
    for (const auto& step : steps) {
        step.make();
        EXPECT_EQ(first.DoRayCast(), step.onFirst) << step.change;
    }
}

TEST_F(NavNodeTest, APathListsItsChildNodesInOrderAndSkipsOtherChildren) {
    platform::GameObject* path = platform::Scenes().Find("Path (1)");
    // This child carries no NavNode, so it has to be left out of the list and not appear as a null
    // entry.
    room().CreateObject("Marker", path);
    EXPECT_EQ(path->GetComponent<NavPath>()->Nodes(),
              (std::vector<NavNode*>{&world.node(1), &world.node(2), &world.node(3)}));
}

TEST_F(NavNodeTest, AWalkThroughANodeRaisesItsCollisionEvent) {
    std::vector<NavNode*> heard;
    auto subscription = world.node(2).OnCollidedWithNode.Subscribe(
        [&heard](NavNode& node) { heard.push_back(&node); });
    // The walk from x = -6 to x = 3 has to cross node 2 at x = 0.
    world.TapAt(3, -2);
    world.WalkUntilStanding();
    // Ends the test when nothing was heard, because front() on an empty vector is undefined. The
    // number of events is left open and just the first one is compared.
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), &world.node(2));
}

TEST_F(NavNodeTest, TheObstacleMaskDrawsTheCharacterBehindOnlyAboveTheObstacle) {
    platform::GameObject& obstacle = room().CreateObject("Table");
    obstacle.transform().localPosition = {0, 1, 0};
    auto& mask = room().CreateObject("Mask").AddComponent<NavObstacleMask>();
    mask.obstacle = &obstacle;
    mask.behindLayerOrder = 3;
    mask.inFrontLayerOrder = 7;
    // The table stands at y = 1, and the order changes between 1.5 and 1.6 of the character's own
    // position. At exactly 1.5 the character is still drawn in front, with order 7.
    const struct {
        float y;
        int order;
    } cases[] = {{1.6f, 3}, {1.5f, 7}, {1.4f, 7}, {-2, 7}};
    for (const auto& c : cases) {
        PlaceCharacter({0, c.y});
        world.Frames(1);
        EXPECT_EQ(CharacterOrder(), c.order) << c.y;
    }
}

TEST_F(NavNodeTest, TheLayerGateSetsTheOrderWhileItsObjectPassesAndKeepsItAfterwards) {
    platform::GameObject& gate = room().CreateObject("Gate");
    gate.transform().localPosition = {0, 2, 0};
    auto& area = gate.AddComponent<platform::BoxCollider2D>();
    area.isTrigger = true;
    auto& orderGate = gate.AddComponent<NavLayerOrderGate>();
    orderGate.order = 5;
    // The gate reacts to this one object, so another part of the character inside the area must
    // leave the order at 0.
    orderGate.layer = platform::Scenes().Find("LayerProbe");

    PlaceCharacter({0, 2.4f}); // only the foot detector, not the probe, reaches the area
    platform::Scenes().Find("LayerProbe")->transform().localPosition = {0, 0.5f, 0};
    // Moving a transform does not report a trigger contact by itself; the frames give the physics
    // time to notice it.
    world.Frames(3);
    EXPECT_EQ(CharacterOrder(), 0);
    PlaceCharacter({0, 2});
    world.Frames(3);
    EXPECT_EQ(CharacterOrder(), 5);
    PlaceCharacter({0, -2});
    world.Frames(3);
    // Leaving the area does not bring back the earlier 0: the order stays until something else
    // sets it.
    EXPECT_EQ(CharacterOrder(), 5);
}
