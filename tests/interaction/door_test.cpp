/*
 * Walks the character to a door and checks the room change that follows: when it comes, that it is
 * requested once, and where the character stands in the next room. The fixture watches three
 * signs: the overlap of the foot detector with the door, the input lock, and the name of the
 * active scene. The last test builds its own room to check how InteractionManager chooses between
 * the ways of using one door.
 */
#include "base/GlobalProperties.h"
#include "content/episode1/scenes/Episode1Scenes.h"
#include "interaction/InteractionManager.h"
#include "interaction/KeypadButton.h"
#include "interaction/UseCrowbarOnDoor.h"
#include "interaction/UseKeypad.h"
#include "platform/physics2d.h"
#include "support/InteractionRooms.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

struct DoorTest : ::testing::Test {
    InteractionWorld world;
    // Counts reports of kind "door". Requested cannot tell one request from several, because the
    // scene name is the same after each.
    int roomRequests = 0;
    platform::Subscription reported;

    void SetUp() override {
        reported =
            Interaction::Reported.Subscribe([this](std::string_view kind, const std::string&) {
                roomRequests += kind == "door" ? 1 : 0;
            });
    }
    // The foot detector overlaps the door's trigger area.
    bool Touching() const {
        const auto* foot = world.agent().navPathDetector->GetComponent<platform::Collider2D>();
        return foot->Overlaps(*world.door().gameObject().GetComponent<platform::Collider2D>());
    }
    // The room change is requested during a frame and made at its end.
    bool Requested() const { return world.engine->scenes().activeScene()->name() == "E1_R99"; }
    // Runs frames until the room has changed; the time of the frame that requested it.
    std::optional<double> TimeOfRoomChange(double maxSeconds = 10) {
        // RunUntil gives false when the time runs out; the empty optional lets a test fail with
        // ASSERT_TRUE instead of comparing a meaningless time.
        if (!world.RunUntil([this] { return Requested(); }, maxSeconds)) {
            return std::nullopt;
        }
        return world.engine->time().time();
    }
};

// Grants the door keypad's access, as the right code would.
struct GrantingKeypad : KeypadButton {
    // The keypad's flags are shared and not kept in one button, so a grant through a temporary
    // object stays in force after that object is gone.
    void Grant() { flags().accessGranted = true; }
};

} // namespace

TEST_F(DoorTest, ATapOnADisabledDoorOnlyWalks) {
    world.door().IsEnabled = false;
    world.TapAt(8, InteractionWorld::kFloorY);
    EXPECT_FALSE(world.door().interactionStarted);
    // A disabled door does not stop the walk, so the character still ends up in the trigger area,
    // where nothing may start.
    world.WalkUntilStanding();
    EXPECT_TRUE(Touching());
    // Longer than the 0.6 s a working door needs, so a late room change would show.
    world.RunSeconds(1);
    EXPECT_FALSE(Requested());
    EXPECT_FALSE(world.locked());
}

TEST_F(DoorTest, TheRoomChangeComesDelayForAnimationAfterTheFirstTouch) {
    world.TapAt(8, InteractionWorld::kFloorY);
    ASSERT_TRUE(world.RunUntil([this] { return Touching(); }));
    const double touched = world.engine->time().time();
    // The lock must come within 0.1 s of the touch; it marks that the door has noticed the
    // character.
    ASSERT_TRUE(world.RunUntil([this] { return world.locked(); }, 0.1));
    const std::optional<double> changed = TimeOfRoomChange();
    ASSERT_TRUE(changed);
    // The overlap is reported from the second physics step of the contact on, and physics
    // steps (0.02 s) do not fall in every frame: a few frames of lag at most.
    EXPECT_GE(*changed - touched, 0.6 - 1e-9);
    EXPECT_LE(*changed - touched, 0.6 + 4 * TestWorld::kFrame);
    EXPECT_FALSE(world.locked());
}

TEST_F(DoorTest, StandingInTheTriggerAreaRequestsOneRoomChange) {
    int done = 0;
    auto subscription = world.door().IsDone.Subscribe([&done] { ++done; });
    world.TapAt(8, InteractionWorld::kFloorY);
    // The character stands in the area for the whole delay, so the overlap goes on while the door
    // waits; it must not start the sequence a second time.
    ASSERT_TRUE(TimeOfRoomChange());
    EXPECT_EQ(roomRequests, 1);
    EXPECT_EQ(done, 1);
}

TEST_F(DoorTest, ANoneDoorRaisesIsDoneSoonAfterArrivalAndAgainAtTheRoomChange) {
    DoorInteraction& door = world.door();
    door.openAnimation = DoorInteraction::AnimationType::None;
    std::vector<double> done;
    auto subscription = door.IsDone.Subscribe([&] { done.push_back(world.engine->time().time()); });
    world.TapAt(8, InteractionWorld::kFloorY);
    // The lock serves as the moment of arrival, as the door takes it once it notices the
    // character.
    ASSERT_TRUE(world.RunUntil([&] { return world.locked(); }));
    const double arrived = world.engine->time().time();
    const std::optional<double> changed = TimeOfRoomChange();
    ASSERT_TRUE(changed);
    ASSERT_EQ(done.size(), 2u);
    // The first IsDone follows within 0.1 s plus two frames of slack, well before the room
    // changes.
    EXPECT_LE(done[0] - arrived, 0.1 + 2 * TestWorld::kFrame);
    // An exact comparison of doubles is right here: both values are read from the same clock
    // during the same frame.
    EXPECT_EQ(done[1], *changed);
}

TEST_F(DoorTest, TheNextRoomPlacesTheCharacterAtTheDoorsEntryValues) {
    world.TapAt(8, InteractionWorld::kFloorY);
    ASSERT_TRUE(TimeOfRoomChange());
    // Gives the new room's components their first frames, in which the character is put in place.
    world.Frames(2);
    EXPECT_EQ(world.engine->scenes().activeScene()->name(), "E1_R99");
    EXPECT_EQ(GlobalProperties::CurrentRoomNumber(), 99);
    EXPECT_TRUE(Near(world.agentPosition(), {1.5f, -2}));
    EXPECT_GT(world.agent().transform().localScale.x, 0); // facing right
    EXPECT_FALSE(world.locked());
}

TEST(InteractionManager, KeepsTheDoorOpenByItsDoorInteractionOnceTheKeypadIsOpened) {
    GameWorld world;
    // All three interactions sit on one door, and the crowbar and keypad ones are enabled by hand,
    // so any later change of these flags comes from the manager.
    world.engine->scenes().Register("DoorRoom", [](platform::Scene& scene) {
        BuildTestRoom(scene);
        platform::GameObject& door = scene.CreateObject("Door");
        door.AddComponent<DoorInteraction>();
        door.AddComponent<UseCrowbarOnDoor>().IsEnabled = true;
        door.AddComponent<UseKeypad>().IsEnabled = true;
        scene.CreateObject("Manager").AddComponent<InteractionManager>();
    });
    world.Frames(1);
    world.EnterRoom("DoorRoom");
    world.Frames(2);
    platform::GameObject& door = *platform::Scenes().Find("Door");
    // Until access is granted, the plain door interaction is off and the crowbar remains usable.
    EXPECT_FALSE(door.GetComponent<DoorInteraction>()->IsEnabled);
    EXPECT_TRUE(door.GetComponent<UseCrowbarOnDoor>()->IsEnabled);

    GrantingKeypad().Grant();
    world.Frames(1);
    EXPECT_TRUE(door.GetComponent<DoorInteraction>()->IsEnabled);
    EXPECT_FALSE(door.GetComponent<UseCrowbarOnDoor>()->IsEnabled);
    EXPECT_FALSE(door.GetComponent<UseKeypad>()->IsEnabled);
    // Switching it off by hand shows that the manager applies its choice again on later frames and
    // not just once, when access is granted.
    door.GetComponent<DoorInteraction>()->IsEnabled = false;
    world.Frames(1);
    EXPECT_TRUE(door.GetComponent<DoorInteraction>()->IsEnabled);
}
