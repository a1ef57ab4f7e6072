#include "core/base/GlobalProperties.h"
#include "inventory/InventoryButton.h"
#include "inventory/InventoryManager.h"
#include "inventory/Item.h"
#include "inventory/ItemInfoPopUp.h"
#include "inventory/ItemSlot.h"
#include "inventory/UsingSlot.h"
#include "platform/animation.h"
#include "platform/ui.h"
#include "support/GameWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::Vec2;
using platform::Vec3;

namespace {

const std::vector<std::string> kSerials = {
    "E1R1BackPack", "E1R1Crowbar", "E1R1Knife",      "E1R3ToolBox", "E1R4GasCan",
    "E1R6Hose",     "E1R7KeyCard", "E1R8BlackLight", "E1R7Watch",   "E1R8Adapter"};

// Screen centres of the persistent UI (1920 x 1080).
Vec2 TileCentre(int index) {
    return {640.0f + static_cast<float>(index % 3) * 320,
            770.0f - static_cast<float>(index / 3) * 250};
}
const Vec2 kButton{1820, 980};
const Vec2 kUsingSlot{1820, 800};
const Vec2 kBackdrop{100, 100};

// A room with two scene items of the same serial and one the catalogue lacks.
void BuildItemRoom(platform::Scene& scene) {
    BuildTestRoom(scene);
    for (auto [name, serial] :
         {std::pair{"Crowbar", "E1R1Crowbar"}, std::pair{"SecondCrowbar", "E1R1Crowbar"},
          std::pair{"Stranger", "E1R1Unknown"}}) {
        platform::GameObject& object = scene.CreateObject(name);
        object.transform().localScale = {0.5f, 0.5f, 1};
        object.AddComponent<Item>().serial = serial;
    }
}

struct InventoryTest : ::testing::Test {
    GameWorld world;
    std::vector<std::string> usedItems;
    int cleared = 0;
    platform::Subscription usingItem;
    platform::Subscription itemCleared;

    void SetUp() override {
        world.engine->scenes().Register("ItemRoom", BuildItemRoom);
        world.Frames(1);
        world.EnterRoom("ItemRoom");
        world.Frames(1);
        GlobalProperties::InventoryButton()->Show();
        GlobalProperties::UsingSlot()->Show();
        UsingSlot& slot = *GlobalProperties::UsingSlotGameObject()->GetComponent<UsingSlot>();
        usingItem = slot.UsingItem.Subscribe(
            [this](const ItemInstance& item) { usedItems.push_back(item.serial); });
        itemCleared = slot.ItemCleared.Subscribe([this] { ++cleared; });
    }

    InventoryManager& inventory() const { return *GlobalProperties::Inventory(); }
    ItemSlot& usingSlot() const { return *GlobalProperties::UsingSlot(); }
    bool locked() const { return world.controller().isInputLocked; }
    Item& item(const char* name) const {
        return *platform::Scenes().Find(name)->GetComponent<Item>();
    }
    ItemSlot& tile(int index) const {
        return *inventory().tileImages[index]->GetComponent<ItemSlot>();
    }
    std::string tilePicture(int index) const {
        platform::GameObject& image = tile(index).transform().GetChild(0)->gameObject();
        return image.activeSelf() ? image.GetComponent<platform::UIImage>()->sprite : "";
    }
    Vec3 buttonScale() const { return GlobalProperties::InventoryButton()->transform().localScale; }
    void Hold(int count) {
        for (int i = 0; i < count; ++i) {
            inventory().AddItem(kSerials[i]);
        }
    }
};

} // namespace

TEST(InventoryStartUp, TheUsingSlotShowsAtItsBuiltScaleAfterTheControllerHidItAtStartUp) {
    GameWorld world;
    platform::GameObject& slot = *GlobalProperties::UsingSlotGameObject();
    const Vec3 built = slot.transform().localScale;
    ASSERT_NE(built, Vec3::Zero());
    world.Frames(2); // the controller's first frame hides the slot, then comes the slot's own
    ASSERT_EQ(slot.transform().localScale, Vec3::Zero());
    slot.GetComponent<UsingSlot>()->Show();
    EXPECT_EQ(slot.transform().localScale, built);
}

TEST_F(InventoryTest, OnlyTheFirstNineOfTenItemsAppearAndTheTenthMovesUpWhenOneGoes) {
    Hold(10);
    inventory().OpenWindow();
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(tile(i).item->serial, kSerials[i]);
        EXPECT_EQ(tilePicture(i), "Item_" + kSerials[i]);
    }
    EXPECT_EQ(inventory().items.size(), 10u);
    inventory().RemoveItem("E1R1Knife");
    EXPECT_EQ(tile(8).item->serial, "E1R8Adapter");
    EXPECT_EQ(tilePicture(8), "Item_E1R8Adapter");
    inventory().RemoveAllItem();
    EXPECT_EQ(tile(0).item, nullptr);
    EXPECT_EQ(tilePicture(0), "");
}

TEST_F(InventoryTest, HeldItemsAreTheCatalogueEntriesAndDuplicatesAreIgnored) {
    inventory().AddItem(item("Crowbar"));
    EXPECT_EQ(item("Crowbar").transform().localScale, Vec3::Zero());
    EXPECT_EQ(item("Crowbar").stateProperty(), Item::ItemState::InInventory);
    EXPECT_EQ(inventory().items.front(), inventory().FindInCatalogue("E1R1Crowbar"));

    inventory().AddItem(item("SecondCrowbar"));
    inventory().AddItem("E1R1Crowbar");
    EXPECT_EQ(inventory().items.size(), 1u);
    EXPECT_EQ(item("SecondCrowbar").transform().localScale, Vec3(0.5f, 0.5f, 1));
}

TEST_F(InventoryTest, AnItemTheCatalogueLacksStaysInTheRoomAndIsNotHeld) {
    inventory().AddItem(item("Stranger"));
    inventory().AddItem("E1R1Unknown");
    EXPECT_TRUE(inventory().items.empty());
    EXPECT_EQ(item("Stranger").transform().localScale, Vec3(0.5f, 0.5f, 1));
    EXPECT_EQ(item("Stranger").stateProperty(), Item::ItemState::InEnvironment);
}

TEST_F(InventoryTest, PushBackReturnsAnItemToItsRoomOnlyWhileTheRoomIsLoaded) {
    inventory().AddItem(item("Crowbar"));
    inventory().PushBack(item("Crowbar"));
    EXPECT_TRUE(inventory().items.empty());
    EXPECT_EQ(item("Crowbar").transform().localScale, Vec3(0.5f, 0.5f, 1));

    inventory().AddItem(item("Crowbar"));
    platform::GameObject& far = world.engine->scenes().persistentScene().CreateObject("Far");
    Item& elsewhere = far.AddComponent<Item>();
    elsewhere.serial = "E1R1Crowbar";
    far.SetActive(false); // like an item of a room that is not loaded
    world.EnterRoom("TestRoom");
    inventory().PushBack(elsewhere);
    EXPECT_EQ(inventory().items.size(), 1u);
}

TEST_F(InventoryTest, TheButtonOpensTheWindowLockingInputAndClosesItAtItsOddScale) {
    world.Tap(kButton);
    EXPECT_TRUE(inventory().IsWindowOpen());
    EXPECT_TRUE(locked());
    EXPECT_EQ(buttonScale(), Vec3(0.7f, 0.7f, 0.7f));
    EXPECT_TRUE(platform::Scenes().Find("InventoryBackground") != nullptr);

    world.Tap(kButton);
    EXPECT_FALSE(inventory().IsWindowOpen());
    EXPECT_FALSE(locked());
    EXPECT_EQ(buttonScale(), Vec3(1.200049f, 1.200049f, 1.200049f));
    EXPECT_EQ(platform::Scenes().Find("InventoryBackground"), nullptr);
}

TEST_F(InventoryTest, TheBackdropClosesTheWindowAndGivesTheButtonItsStoredScale) {
    world.Tap(kButton);
    world.Tap(kBackdrop);
    EXPECT_FALSE(inventory().IsWindowOpen());
    EXPECT_FALSE(locked());
    EXPECT_EQ(buttonScale(), InventoryButton::scale);
}

TEST_F(InventoryTest, ClosingAClosedWindowReportsFalseAndLeavesTheLockAlone) {
    world.controller().isInputLocked = true;
    EXPECT_FALSE(inventory().CloseWindow());
    EXPECT_TRUE(locked());
}

TEST_F(InventoryTest, PressingATileChoosesItsItemClosesTheWindowAndReplacesWithoutClearing) {
    Hold(3);
    world.Tap(kButton);
    world.Tap(TileCentre(1));
    EXPECT_EQ(usingSlot().item, inventory().FindInCatalogue("E1R1Crowbar"));
    EXPECT_FALSE(inventory().IsWindowOpen());
    EXPECT_EQ(inventory().items.size(), 3u);

    world.Tap(kButton);
    world.Tap(TileCentre(2));
    EXPECT_EQ(usingSlot().item->serial, "E1R1Knife");
    EXPECT_EQ(usedItems, (std::vector<std::string>{"E1R1Crowbar", "E1R1Knife"}));
    EXPECT_EQ(cleared, 0);
    EXPECT_EQ(
        usingSlot().transform().GetChild(0)->gameObject().GetComponent<platform::UIImage>()->sprite,
        "Item_E1R1Knife");
}

TEST_F(InventoryTest, AnEmptyTileChoosesNothing) {
    Hold(1);
    world.Tap(kButton);
    world.Tap(TileCentre(4));
    EXPECT_EQ(usingSlot().item, nullptr);
    EXPECT_TRUE(inventory().IsWindowOpen());
}

TEST_F(InventoryTest, TheUsingSlotIgnoresTapsWhileTheWindowIsOpenAndEmptiesOtherwise) {
    Hold(2);
    world.Tap(kButton);
    world.Tap(TileCentre(0));
    world.Tap(kButton);
    world.Tap(kUsingSlot);
    EXPECT_NE(usingSlot().item, nullptr);
    EXPECT_EQ(cleared, 0);

    world.Tap(kButton);
    world.Tap(kUsingSlot);
    EXPECT_EQ(usingSlot().item, nullptr);
    EXPECT_EQ(cleared, 1);
}

TEST_F(InventoryTest, RemovingTheItemInUseEmptiesTheUsingSlotWithoutItemCleared) {
    Hold(2);
    world.Tap(kButton);
    world.Tap(TileCentre(1));
    inventory().RemoveItem("E1R1Crowbar");
    EXPECT_EQ(usingSlot().item, nullptr);
    EXPECT_EQ(cleared, 0);
    inventory().AddItem("E1R1Crowbar");
    world.Tap(kButton);
    world.Tap(TileCentre(1));
    inventory().RemoveAllItem();
    EXPECT_EQ(usingSlot().item, nullptr);
}

TEST_F(InventoryTest, InventoryChangesAreAnnounced) {
    std::vector<std::string> changes;
    auto subscription = inventory().ItemsChanged.Subscribe(
        [&changes](std::string_view what, const std::string& serial) {
            changes.push_back(std::string(what) + " " + serial);
        });
    inventory().AddItem(item("Crowbar"));
    inventory().AddItem("E1R1Crowbar");
    inventory().RemoveItem("E1R1Crowbar");
    inventory().RemoveItem("E1R1Crowbar");
    inventory().RemoveAllItem();
    EXPECT_EQ(changes,
              (std::vector<std::string>{"add E1R1Crowbar", "remove E1R1Crowbar", "clear "}));
}

TEST_F(InventoryTest, ThePopUpShowsThePickedItemClosesOnItsOwnAndOnAPress) {
    ItemInfoPopUp& popUp = *GlobalProperties::ItemInfoPopUp();
    item("Crowbar").inventorySprite = "Popup_Crowbar";
    popUp.ShowPopUp(item("Crowbar").gameObject());
    world.Frames(2);
    EXPECT_EQ(popUp.image->sprite, "Popup_Crowbar");
    EXPECT_EQ(popUp.transform().localScale, Vec3::One());
    world.RunSeconds(3);
    EXPECT_EQ(popUp.transform().localScale, Vec3::Zero());
    EXPECT_FALSE(popUp.animator->GetBool("Open"));

    popUp.ShowPopUp(item("Crowbar").gameObject());
    world.Frames(2);
    world.Tap({960, 790}); // the pop-up's centre
    world.Frames(2);
    EXPECT_EQ(popUp.transform().localScale, Vec3::Zero());
}
