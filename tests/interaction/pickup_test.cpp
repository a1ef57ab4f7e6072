/*
 * Runs the pick-up flow through simulated taps: a tap starts a walk, arrival locks input, and the
 * item enters the inventory as the animation plays out. The fixture records the name of each audio
 * clip started after SetUp, so a test can ask later whether a sound was heard. Tests move time on
 * with helpers such as RunUntil and RunSeconds, and the checks between those calls pin the order
 * of the stages.
 */
#include "base/GlobalProperties.h"
#include "inventory/InventoryManager.h"
#include "inventory/ItemInfoPopUp.h"
#include "platform/animation.h"
#include "platform/ui.h"
#include "support/InteractionRooms.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::Vec3;

namespace {

struct PickupTest : ::testing::Test {
    InteractionWorld world;
    std::vector<std::string> sounds;
    // Declared after sounds, so it is destroyed before the vector its callback appends to.
    platform::Subscription soundStarted;

    void SetUp() override {
        soundStarted = world.engine->audio().started.Subscribe(
            [this](const platform::AudioSource&, const platform::AudioClip& clip) {
                sounds.push_back(clip.name);
            });
    }
    InventoryManager& inventory() const { return *GlobalProperties::Inventory(); }
    bool Heard(const std::string& name) const {
        return std::find(sounds.begin(), sounds.end(), name) != sounds.end();
    }
};

} // namespace

TEST_F(PickupTest, ATapOnAnItemWalksUpLocksAnimatesAndPicksItUpAsTheAnimationEnds) {
    Pickup& pickup = world.pickup();
    int pickedUp = 0;
    int started = 0;
    // These checks run inside the event, so they prove that listeners already find the item held,
    // the lock released and the sound started. Checks made after RunUntil returns could not tell
    // that order.
    auto picked = pickup.OnPickedUp.Subscribe([&] {
        ++pickedUp;
        EXPECT_TRUE(inventory().Holds("E1R1Crowbar"));
        EXPECT_FALSE(world.locked());
        EXPECT_TRUE(Heard("FX_Pickup"));
    });
    auto animationStarted = pickup.AnimationStarted.Subscribe([&] { ++started; });

    world.TapAt(1.5f, InteractionWorld::kFloorY);
    EXPECT_TRUE(pickup.interactionStarted);
    ASSERT_TRUE(world.RunUntil([&] { return world.locked(); }));
    EXPECT_FALSE(world.agent().canMove);
    EXPECT_LE(platform::Vec2::Distance(world.agentPosition(), {1.5f, -2}), pickup.distance);
    EXPECT_FALSE(inventory().Holds("E1R1Crowbar"));

    ASSERT_TRUE(world.RunUntil([&] { return pickedUp > 0; }, 3));
    EXPECT_TRUE(world.agent().animator()->IsCurrentStateTagged("Pickup"));
    EXPECT_EQ(world.item().transform().localScale, Vec3::Zero());
    platform::GameObject& popUp = GlobalProperties::ItemInfoPopUp()->gameObject();
    EXPECT_TRUE(popUp.GetComponent<platform::Animator>()->GetBool("Open"));
    EXPECT_EQ(GlobalProperties::ItemInfoPopUp()->image->sprite, "Popup_E1R1Crowbar");
    EXPECT_EQ(started, 0); // reached facing right

    // Two more seconds would expose a second OnPickedUp for the same item.
    world.RunSeconds(2);
    EXPECT_EQ(pickedUp, 1);
    EXPECT_TRUE(pickup.blockPickupAnimation);
}

TEST_F(PickupTest, WithoutAllowPickupTheCharacterWalksButNothingIsTaken) {
    GlobalProperties::SetAllowPickup(false);
    world.TapAt(1.5f, InteractionWorld::kFloorY);
    EXPECT_FALSE(world.pickup().interactionStarted);
    bool everLocked = false;
    // The predicate never returns true, so the run uses its whole limit and samples the lock each
    // time it is asked. A lock that came and went would be missed by one check at the end.
    world.RunUntil(
        [&] {
            everLocked = everLocked || world.locked();
            return false;
        },
        4);
    EXPECT_GT(world.agentPosition().x, 1);
    EXPECT_FALSE(everLocked);
    EXPECT_TRUE(inventory().items.empty());
    EXPECT_EQ(world.item().transform().localScale, Vec3::One());
}

TEST_F(PickupTest, ASecondItemWithAHeldSerialStaysInTheRoom) {
    world.TapAt(1.5f, InteractionWorld::kFloorY);
    // The first pick-up has to finish before the second tap, so that the serial is already held
    // when the other item is reached.
    ASSERT_TRUE(world.RunUntil([&] { return world.pickup().blockPickupAnimation; }));
    world.RunSeconds(1);

    Pickup& second = world.pickup("SecondCrowbar");
    int started = 0;
    auto animationStarted = second.AnimationStarted.Subscribe([&] { ++started; });
    world.TapAt(-4.5f, InteractionWorld::kFloorY);
    // blockPickupAnimation is set even when nothing is taken, which makes it a usable end signal
    // here.
    ASSERT_TRUE(world.RunUntil([&] { return second.blockPickupAnimation; }));
    EXPECT_EQ(started, 1); // reached facing left
    EXPECT_EQ(inventory().items.size(), 1u);
    EXPECT_EQ(world.item("SecondCrowbar").transform().localScale, Vec3::One());
    EXPECT_FALSE(world.locked());
}

TEST_F(PickupTest, ADisabledPickupStaysWaitingUntilTheNextTap) {
    world.pickup().isEnabled = false;
    world.TapAt(1.5f, InteractionWorld::kFloorY);
    world.WalkUntilStanding();
    world.RunSeconds(1);
    EXPECT_TRUE(world.pickup().interactionStarted);
    EXPECT_FALSE(world.locked());
    // The tap on the disabled pickup left interactionStarted set with no lock following; a tap
    // elsewhere is what resets it.
    world.TapAt(-3, InteractionWorld::kFloorY);
    EXPECT_FALSE(world.pickup().interactionStarted);
}
