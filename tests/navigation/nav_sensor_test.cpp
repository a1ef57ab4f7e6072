/*
 * Exercises objects that react to where the character or a target is: room sensors, walls and
 * distance triggers. Each test enters a chained room, adds the object to the active scene, sets
 * its fields and then lets frames run. Sensors and walls respond to physics contacts, so their
 * tests allow seconds or several frames, while the distance trigger is judged once per frame and
 * its tests count single frames.
 */
#include "navigation/NavLoadRoomSensor.h"
#include "navigation/NavTrigger.h"
#include "navigation/Wall.h"
#include "platform/physics2d.h"
#include "support/NavTestRoom.h"

#include <gtest/gtest.h>

using Direction = NavAgent::Direction;
using platform::Vec2;
using platform::Vec3;

namespace {

// Counts physics steps, because the wall test cannot assume how many steps fall into a given
// number of frames.
struct StepCounter : platform::Component {
    int steps = 0;
    void OnPhysicsStep() override { ++steps; }
};

struct NavSensorTest : ::testing::Test {
    NavWorld world;

    platform::Scene& room() const { return *platform::Scenes().activeScene(); }
    // Hands back the sensor before a frame has run, so the caller can still fill in its room and
    // entry values.
    NavLoadRoomSensor& AddSensor(Vec2 at) {
        platform::GameObject& object = room().CreateObject("Passage");
        object.transform().localPosition = Vec3(at);
        object.AddComponent<platform::BoxCollider2D>().isTrigger = true;
        return object.AddComponent<NavLoadRoomSensor>();
    }
};

} // namespace

TEST_F(NavSensorTest, WalkingIntoAPassageLoadsTheRoomWithItsEntryValues) {
    world.Enter(ChainLayout({-6, 0, 6}));
    // Room number 3 on the sensor leads to the scene name E1_R3, which has to be registered before
    // the walk reaches the passage.
    world.engine->scenes().Register("E1_R3", [](platform::Scene& scene) {
        BuildNavRoom(scene, ChainLayout({-6, 0, 6}));
    });
    NavLoadRoomSensor& sensor = AddSensor({0, -2});
    sensor.roomNumber = 3;
    sensor.agentPosition = {4, -2};
    sensor.originNode = "Node (3)";
    sensor.destinationNode = "Node (2)";
    sensor.agentDirection = Direction::Right;
    int triggered = 0;
    auto subscription = sensor.OnTriggered.Subscribe([&triggered] { ++triggered; });

    world.TapAt(3, -2);
    world.RunSeconds(4);
    EXPECT_GE(triggered, 1);
    EXPECT_EQ(room().name(), "E1_R3");
    EXPECT_EQ(GlobalProperties::CurrentRoomNumber(), 3);
    EXPECT_EQ(GlobalProperties::EntryPathName(), "Path (1)");
    EXPECT_TRUE(Near(world.agentPosition(), Vec2{4, -2}));
    EXPECT_GT(world.agent().transform().localScale.x, 0);
    // Given as origin Node (3) and destination Node (2), and swapped on arrival.
    EXPECT_EQ(world.agent().originNode.get(), &world.node(2));
    EXPECT_EQ(world.agent().destinationNode.get(), &world.node(3));
}

TEST_F(NavSensorTest, APassageToRoomZeroLoadsTheSplashScreen) {
    world.Enter(ChainLayout({-6, 0}));
    // The sensor sits on the character's starting point, so contact comes without a walk.
    AddSensor({-6, -2}).roomNumber = 0;
    world.Frames(2);
    EXPECT_EQ(room().name(), "E1_SplashScreen");
}

TEST_F(NavSensorTest, AWallStopsTheCharacterOnEveryStepOfTheContactAndPutsItBack) {
    world.Enter(ChainLayout({-6, 6}));
    platform::GameObject& wallObject = room().CreateObject("Wall");
    wallObject.transform().localPosition = {0, -2, 0};
    wallObject.AddComponent<platform::BoxCollider2D>().size = {0.2f, 3};
    Wall& wall = wallObject.AddComponent<Wall>();
    wall.stopPosition = {-1, -2};

    world.TapAt(4, -2);
    world.RunSeconds(4);
    EXPECT_FALSE(world.agent().canMove);
    EXPECT_TRUE(Near(world.agentPosition(), Vec2{-1, -2}));

    wall.stopPosition = {0, -2}; // inside the wall: the contact goes on
    world.agent().transform().SetPosition({0, -2, 0});
    auto& counter = room().CreateObject("Counter").AddComponent<StepCounter>();
    world.Frames(1);
    NavNode* origin = world.agent().originNode.get();
    const int before = counter.steps;
    world.Frames(6);
    const int steps = counter.steps - before;
    ASSERT_GT(steps, 0);
    // An even number of swaps brings the first pair back: 6 steps leave the origin as it was, 5
    // leave the other node there.
    EXPECT_EQ(world.agent().originNode.get() == origin, steps % 2 == 0)
        << "each physics step of the contact swaps the nodes once more";
}

TEST_F(NavSensorTest, AWallIgnoresOtherObjects) {
    world.Enter(ChainLayout({-6, 6}));
    platform::GameObject& wallObject = room().CreateObject("Wall");
    wallObject.AddComponent<platform::BoxCollider2D>();
    wallObject.AddComponent<Wall>().stopPosition = {-1, -2};
    platform::GameObject& crate = room().CreateObject("Crate");
    crate.AddComponent<platform::BoxCollider2D>().hasBody = true;
    world.TapAt(4, -2);
    // Ten frames move the character about a third of a unit from x = -6, too little to bring it to
    // the wall itself.
    world.Frames(10);
    EXPECT_TRUE(world.agent().canMove);
}

TEST_F(NavSensorTest, TheDistanceTriggerFiresAndReArmsByItsRules) {
    // Positions of the target, one per frame, against a trigger at the origin of radius 1.
    const std::vector<float> enterLeaveEnter = {3, 1, 3, 3, 0.5f};
    // Traced for x = 3, 1, 3, 3, 0.5: with both events heard and re-arming on, 1 and 0.5 each fire
    // Triggered, and each of the three frames at 3 reports a loss, even the one before the target
    // was ever inside. Without a TargetLost listener, or with hasReset off, the trigger stays
    // spent after x = 1 and does not fire at 0.5.
    const struct {
        const char* what;
        bool listenToLoss;
        bool hasReset;
        int triggered;
        int lost;
    } cases[] = {
        {"only Triggered heard", false, true, 1, 0},
        {"both heard, re-arming", true, true, 2, 3},
        {"both heard, no re-arming", true, false, 1, 0},
    };
    world.Enter(ChainLayout({-6, 6}));
    for (const auto& c : cases) {
        platform::GameObject& target = room().CreateObject("Target");
        platform::GameObject& object = room().CreateObject("Trigger");
        auto& trigger = object.AddComponent<NavTrigger>();
        trigger.target = &target;
        trigger.hasReset = c.hasReset;
        int triggered = 0;
        int lost = 0;
        auto onTriggered = trigger.Triggered.Subscribe([&triggered] { ++triggered; });
        platform::Subscription onLost;
        if (c.listenToLoss) {
            onLost = trigger.TargetLost.Subscribe([&lost] { ++lost; });
        }
        target.transform().localPosition = {3, 0, 0};
        world.Frames(1); // the trigger's first frame
        // The first frame already has the target outside and can report a loss, which would spoil
        // the count.
        lost = 0;
        for (float x : enterLeaveEnter) {
            target.transform().localPosition = {x, 0, 0};
            world.Frames(1);
        }
        EXPECT_EQ(triggered, c.triggered) << c.what;
        EXPECT_EQ(lost, c.lost) << c.what;
        // The extra frame lets the removal take place while this round's counters are still in
        // scope.
        platform::Scenes().Destroy(object);
        world.Frames(1);
    }
}

TEST_F(NavSensorTest, ATargetExactlyAtTheRadiusCountsAsInside) {
    world.Enter(ChainLayout({-6, 6}));
    platform::GameObject& target = room().CreateObject("Target");
    target.transform().localPosition = {0, 1, 0};
    auto& trigger = room().CreateObject("Trigger").AddComponent<NavTrigger>();
    trigger.target = &target;
    int triggered = 0;
    auto subscription = trigger.Triggered.Subscribe([&triggered] { ++triggered; });
    world.Frames(2);
    // The second frame inside does not fire again.
    EXPECT_EQ(triggered, 1);
    EXPECT_TRUE(trigger.triggered);
}
