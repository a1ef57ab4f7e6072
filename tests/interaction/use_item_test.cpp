/*
 * Covers the rules for using a held item on an object, from accepting the tap to releasing the
 * input lock. A table calls Accepts directly, while the fixture tests play the whole course in a
 * room: tap, walk, lock, action, then clean-up of slot and inventory. Options on the crate are set
 * before the tap, and event subscriptions stand in for listeners elsewhere in the game.
 */
#include "base/GlobalProperties.h"
#include "inventory/InventoryManager.h"
#include "inventory/ItemSlot.h"
#include "inventory/UsingSlot.h"
#include "platform/animation.h"
#include "support/InteractionRooms.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// One row of the acceptance table: the object's two settings, what is held and the expected
// answer.
struct AcceptCase {
    const char* itemSerial;
    bool canUseWithItem;
    std::optional<std::string> held; // none: the using slot is empty
    bool accepted;
};

class UseItemAcceptTable : public ::testing::TestWithParam<AcceptCase> {};

struct UseItemTest : ::testing::Test {
    InteractionWorld world;

    void Hold(const std::string& serial) {
        InventoryManager& inventory = *GlobalProperties::Inventory();
        inventory.AddItem(serial);
        GlobalProperties::UsingSlotGameObject()->GetComponent<UsingSlot>()->AddItem(
            inventory.FindInCatalogue(serial));
    }
    const ItemSlot& usingSlot() const { return *GlobalProperties::UsingSlot(); }
    // Facing is stored as the sign of the horizontal scale, so a mirrored character has a negative
    // x.
    bool facingLeft() const { return world.agent().transform().localScale.x < 0; }
};

} // namespace

TEST_P(UseItemAcceptTable, TheHeldItemDecidesWhetherATapIsAccepted) {
    const AcceptCase& c = GetParam();
    TestWorld world;
    // Accepts is called without a tap or a frame, so a bare object in the persistent scene is
    // enough.
    UseItem& use =
        world.engine->scenes().persistentScene().CreateObject("Lever").AddComponent<UseItem>();
    use.itemSerial = c.itemSerial;
    use.canUseWithItem = c.canUseWithItem;
    // An unset optional becomes a null pointer; otherwise the pointer refers to the string inside
    // the parameter, which outlives the call.
    EXPECT_EQ(use.Accepts(c.held ? &*c.held : nullptr), c.accepted);
}

// The flag canUseWithItem does not excuse a wrong item: an object that names the crowbar refuses
// the knife even with the flag set.
INSTANTIATE_TEST_SUITE_P(
    Cases, UseItemAcceptTable,
    ::testing::Values(AcceptCase{"", false, std::nullopt, true},
                      AcceptCase{"E1R1Crowbar", false, std::nullopt, false},
                      AcceptCase{"E1R1Crowbar", false, std::string(""), true},
                      AcceptCase{"E1R1Crowbar", false, std::string("E1R1Crowbar"), true},
                      AcceptCase{"E1R1Crowbar", true, std::string("E1R1Knife"), false},
                      AcceptCase{"", false, std::string("E1R1Knife"), false},
                      AcceptCase{"", true, std::string("E1R1Knife"), true}));

TEST_F(UseItemTest, WithAnEmptyUsingSlotATapOnAnObjectNeedingAnItemStartsNothing) {
    world.TapAt(4.5f, InteractionWorld::kFloorY);
    EXPECT_FALSE(world.crate().interactionStarted);
    // The tap still may move the character, so the lock is checked after the walk and a further
    // second, when a late start would show.
    world.WalkUntilStanding();
    world.RunSeconds(1);
    EXPECT_FALSE(world.locked());
}

TEST_F(UseItemTest, TheRightItemIsUsedFacingTheObjectAndLeavesTheSlotAndTheInventory) {
    UseItem& crate = world.crate();
    crate.removeFromInventory = true;
    int used = 0;
    auto subscription = crate.OnAfterItemUsed.Subscribe([&used] { ++used; });
    Hold("E1R1Crowbar");

    world.TapAt(4.5f, InteractionWorld::kFloorY);
    ASSERT_TRUE(crate.interactionStarted);
    ASSERT_TRUE(world.RunUntil([&] { return world.locked(); }));
    EXPECT_TRUE(facingLeft()); // approached from the right, though it walked rightwards
    EXPECT_LE(platform::Vec2::Distance(world.agentPosition(), {4.5f, -2}), crate.distance);
    // Ten frames give the animator time to enter the tagged state; the lock must hold throughout
    // the action, not just at arrival.
    world.Frames(10);
    EXPECT_EQ(world.agent().animator()->currentStateTag(), "Action");
    EXPECT_TRUE(world.locked());

    // OnAfterItemUsed marks the end of the use: by the time this returns, the lock, the slot and
    // the inventory must all be settled.
    ASSERT_TRUE(world.RunUntil([&] { return used > 0; }, 3));
    EXPECT_FALSE(world.locked());
    EXPECT_EQ(usingSlot().item, nullptr);
    EXPECT_FALSE(GlobalProperties::Inventory()->Holds("E1R1Crowbar"));
    EXPECT_TRUE(crate.IsSatisfied);
    EXPECT_FALSE(crate.interactionStarted);
}

TEST_F(UseItemTest, WithoutRemoveFromInventoryTheItemStaysHeld) {
    Hold("E1R1Crowbar");
    world.TapAt(4.5f, InteractionWorld::kFloorY);
    ASSERT_TRUE(world.RunUntil([&] { return world.crate().IsSatisfied; }));
    // The using slot is emptied in both cases; removeFromInventory decides only whether the
    // inventory entry goes too.
    EXPECT_EQ(usingSlot().item, nullptr);
    EXPECT_TRUE(GlobalProperties::Inventory()->Holds("E1R1Crowbar"));
}

TEST_F(UseItemTest, ThePendingWaitsReleaseALockSetAfterTheUseWithinATenthOfASecond) {
    UseItem& crate = world.crate();
    // The handler locks input again from within IsDone, and the lock is still gone 0.1 seconds
    // later. Code that needs a lasting lock therefore cannot rely on setting it in this event.
    auto relock = crate.IsDone.Subscribe([this] { world.controller().isInputLocked = true; });
    Hold("E1R1Crowbar");
    world.TapAt(4.5f, InteractionWorld::kFloorY);
    ASSERT_TRUE(world.RunUntil([&] { return crate.IsSatisfied; }));
    world.RunSeconds(0.1);
    EXPECT_FALSE(world.locked());
}

TEST_F(UseItemTest, WithoutUnlockInputTheLockStaysAfterTheAction) {
    UseItem& crate = world.crate();
    crate.unlockInput = false;
    Hold("E1R1Crowbar");
    world.TapAt(4.5f, InteractionWorld::kFloorY);
    ASSERT_TRUE(world.RunUntil([&] { return crate.IsSatisfied; }));
    // A full second is ten times the span in which the previous test sees a lock released, so a
    // lock still set here is one the use leaves alone.
    world.RunSeconds(1);
    EXPECT_TRUE(world.locked());
}
