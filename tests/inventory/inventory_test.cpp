/*
 * Exercises the inventory through both its calls and taps on the screen: adding, removing and
 * returning items, the window with its nine tiles and pages, the using slot and the item pop-up.
 * The fixture enters a room with test items, shows the button and the slot, and records the slot's
 * events. Items held are entries of a catalogue, tiles show a page of them, and a tap on a tile
 * carries its entry to the using slot and closes the window. The later tests replay whole pick-up
 * orders to prove that items beyond the first page stay reachable.
 */
#include "base/GlobalProperties.h"
#include "base/InputLock.h"
#include "inventory/InventoryButton.h"
#include "inventory/InventoryManager.h"
#include "inventory/Item.h"
#include "inventory/ItemInfoPopUp.h"
#include "inventory/ItemSlot.h"
#include "inventory/UsingSlot.h"
#include "platform/animation.h"
#include "platform/ui.h"
#include "support/GameWorld.h"
#include "support/UiTaps.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::Vec2;
using platform::Vec3;

namespace {

// The order matters, since Hold adds from the front and tests expect tile i to show entry i. Ten
// entries are one more than the tiles of a page, so the last, at index 9, needs a second page.
const std::vector<std::string> kSerials = {
    "E1R1BackPack", "E1R1Crowbar", "E1R1Knife",      "E1R3ToolBox", "E1R4GasCan",
    "E1R6Hose",     "E1R7KeyCard", "E1R8BlackLight", "E1R7Watch",   "E1R8Adapter"};

// Screen centres of the persistent UI (1920 x 1080).
Vec2 TileCentre(int index) {
    // Three columns, filled row by row, with y falling as the row grows. Index 5 is column 2, row
    // 1, which gives (1280, 520).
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
        // The half scale differs from both zero and one, so a test can tell a restored item from
        // one that was merely reset to full size.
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
        // The room has to be registered before EnterRoom can find it by name.
        world.engine->scenes().Register("ItemRoom", BuildItemRoom);
        world.Frames(1);
        world.EnterRoom("ItemRoom");
        world.Frames(1);
        GlobalProperties::InventoryButton()->Show();
        // Showing the slot has to follow the first frames, because start-up hides it; taps on the
        // slot need it visible.
        GlobalProperties::UsingSlot()->Show();
        UsingSlot& slot = *GlobalProperties::UsingSlotGameObject()->GetComponent<UsingSlot>();
        // The two events are recorded apart because replacing or removing an item must not count
        // as clearing the slot.
        usingItem = slot.UsingItem.Subscribe(
            [this](const ItemInstance& item) { usedItems.push_back(item.serial); });
        itemCleared = slot.ItemCleared.Subscribe([this] { ++cleared; });
    }

    InventoryManager& inventory() const { return *GlobalProperties::Inventory(); }
    ItemSlot& usingSlot() const { return *GlobalProperties::UsingSlot(); }
    static bool locked() { return IsInputLocked(); }
    Item& item(const char* name) const {
        return *platform::Scenes().Find(name)->GetComponent<Item>();
    }
    ItemSlot& tile(int index) const {
        return *inventory().tileImages[index]->GetComponent<ItemSlot>();
    }
    // The picture sits on the tile's first child. An inactive child is reported as no picture,
    // even if its image still carries an old sprite.
    std::string tilePicture(int index) const {
        platform::GameObject& image = tile(index).transform().GetChild(0)->gameObject();
        return image.activeSelf() ? image.GetComponent<platform::UIImage>()->sprite : "";
    }
    Vec3 buttonScale() const { return GlobalProperties::InventoryButton()->transform().localScale; }
    // Here count may be at most 10, the length of kSerials. Serials already held are ignored, so a
    // later call with a larger count adds only the difference.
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
    // Read before any frame runs, since hiding sets the scale to zero and the built value could no
    // longer be seen. The assertion after it keeps the final comparison from passing on two zeros.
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
    // The knife is at index 2, so the entries after it move up by one and the tenth, index 9,
    // arrives in tile 8. The window is open all along, so the tiles must follow the change without
    // being reopened.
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
    // The inventory holds the catalogue's own entry, not something made from the scene object, so
    // comparing the pointers is enough.
    EXPECT_EQ(inventory().items.front(), inventory().FindInCatalogue("E1R1Crowbar"));

    // The serial alone decides what is a duplicate, whether it comes with a scene item or as text.
    // The second object is refused and must therefore stay visible in the room.
    inventory().AddItem(item("SecondCrowbar"));
    inventory().AddItem("E1R1Crowbar");
    EXPECT_EQ(inventory().items.size(), 1u);
    EXPECT_EQ(item("SecondCrowbar").transform().localScale, Vec3(0.5f, 0.5f, 1));
}

TEST_F(InventoryTest, AnItemTheCatalogueLacksStaysInTheRoomAndIsNotHeld) {
    // Both forms of AddItem refuse an unknown serial. The scene item must not be hidden first, or
    // it would vanish from the room without being held.
    inventory().AddItem(item("Stranger"));
    inventory().AddItem("E1R1Unknown");
    EXPECT_TRUE(inventory().items.empty());
    EXPECT_EQ(item("Stranger").transform().localScale, Vec3(0.5f, 0.5f, 1));
    EXPECT_EQ(item("Stranger").stateProperty(), Item::ItemState::InEnvironment);
}

TEST_F(InventoryTest, PushBackReturnsAnItemToItsRoomOnlyWhileTheRoomIsLoaded) {
    inventory().AddItem(item("Crowbar"));
    // Returning the item undoes both halves of the pick-up: the entry leaves the inventory and the
    // object regains its scale from before it was hidden.
    inventory().PushBack(item("Crowbar"));
    EXPECT_TRUE(inventory().items.empty());
    EXPECT_EQ(item("Crowbar").transform().localScale, Vec3(0.5f, 0.5f, 1));

    inventory().AddItem(item("Crowbar"));
    platform::GameObject& far = world.engine->scenes().persistentScene().CreateObject("Far");
    Item& elsewhere = far.AddComponent<Item>();
    elsewhere.serial = "E1R1Crowbar";
    // The object carries a held serial but is inactive, so PushBack must leave the entry alone.
    // Dropping it would lose the item from the inventory with no visible object to take its place.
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
    // The backdrop object can be found only while the window is open, so its presence doubles as a
    // sign of the window's state.
    EXPECT_TRUE(platform::Scenes().Find("InventoryBackground") != nullptr);

    world.Tap(kButton);
    EXPECT_FALSE(inventory().IsWindowOpen());
    EXPECT_FALSE(locked());
    // Closing by the button ends at this exact scale, while closing by the backdrop is checked
    // against InventoryButton::scale. The two ways out are pinned separately, so they should not
    // be merged without changing these tests.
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
    // The lock is set here without the window, as another part of the game might do. CloseWindow
    // must release only a lock that goes with an open window.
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
    // Choosing an item does not take it out of the inventory; it is held and in use at the same
    // time.
    EXPECT_EQ(inventory().items.size(), 3u);

    world.Tap(kButton);
    world.Tap(TileCentre(2));
    EXPECT_EQ(usingSlot().item->serial, "E1R1Knife");
    EXPECT_EQ(usedItems, (std::vector<std::string>{"E1R1Crowbar", "E1R1Knife"}));
    // The knife takes the crowbar's place directly: UsingItem is raised for each choice, but
    // ItemCleared is not raised in between.
    EXPECT_EQ(cleared, 0);
    EXPECT_EQ(
        usingSlot().transform().GetChild(0)->gameObject().GetComponent<platform::UIImage>()->sprite,
        "Item_E1R1Knife");
}

// Tile 6 lies over the test room's crate.
TEST_F(InventoryTest, ATapOnATileIsSpentOnTheChoiceAndNeverReachesTheRoomObjectUnderIt) {
    int roomTaps = 0;
    auto clicked = world.detector().GameObjectClicked.Subscribe(
        [&roomTaps](const ClickDetector::ClickList&, Vec2) { ++roomTaps; });
    // Six items are the fewest that fill index 5, the tile lying over the crate.
    Hold(6);
    world.Tap(kButton);
    world.Tap(TileCentre(5));
    EXPECT_EQ(usingSlot().item->serial, kSerials[5]);
    EXPECT_FALSE(inventory().IsWindowOpen());
    EXPECT_FALSE(locked());
    EXPECT_EQ(roomTaps, 0);

    // The same point is tapped again with the window closed. That it now reaches the room proves
    // the crate really is there, so the zero above was the tile's doing.
    world.Tap(TileCentre(5));
    EXPECT_EQ(roomTaps, 1);
}

TEST_F(InventoryTest, AnEmptyTileChoosesNothing) {
    Hold(1);
    world.Tap(kButton);
    // With one item held only tile 0 is filled, so index 4 is empty. The tap neither chooses nor
    // closes, unlike a tap on a filled tile.
    world.Tap(TileCentre(4));
    EXPECT_EQ(usingSlot().item, nullptr);
    EXPECT_TRUE(inventory().IsWindowOpen());
}

TEST_F(InventoryTest, TheUsingSlotIgnoresTapsWhileTheWindowIsOpenAndEmptiesOtherwise) {
    Hold(2);
    world.Tap(kButton);
    world.Tap(TileCentre(0));
    // Choosing closed the window, so this tap opens it again; the next tap on the button closes
    // it.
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
    // The crowbar is added behind the backpack, the one item left, so it is at index 1 again and
    // the same tile can be tapped.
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
    // Five calls yield three announcements: the repeated add and the second remove change nothing
    // and so stay silent.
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
    // No input is given here, so the pop-up has to close by itself within the three seconds.
    world.RunSeconds(3);
    EXPECT_EQ(popUp.transform().localScale, Vec3::Zero());
    EXPECT_FALSE(popUp.animator->GetBool("Open"));

    popUp.ShowPopUp(item("Crowbar").gameObject());
    world.Frames(2);
    world.Tap({960, 790}); // the pop-up's centre
    // Two frames are far less than the time allowed for closing by itself above, so the tap is
    // what must have closed it.
    world.Frames(2);
    EXPECT_EQ(popUp.transform().localScale, Vec3::Zero());
}

namespace {

// One step of a road through the map: an item picked up ("+serial") or used up ("-serial").
struct PickUpOrder {
    std::string road;
    std::vector<std::string> steps;
};

// Roads the map allows. The crowbar leaves at room 6's door, the hose at the van, the gas can at
// the generator, the car keys at the drive and the watch at the corpse; the rest stay held. At
// most ten are held at once, so the tenth always lands on a second page.
const std::vector<PickUpOrder>& PickUpOrders() {
    // Built once, on first use, and handed out by reference. In the first road eight pick-ups less
    // the crowbar leave seven, the key card and the watch make nine, and the hose is the tenth.
    // The last road peaks at nine, when the hand gun is added, and so covers play on a single
    // page.
    static const std::vector<PickUpOrder> orders = {
        {"hose tenth: rooms 1, 3, 4, 8, 6 forced, 7, 6 hose",
         {"+E1R1Knife", "+E1R1BackPack", "+E1R1Crowbar", "+E1R3ToolBox", "+E1R4GasCan",
          "+E1R8PasswordNote", "+E1R8Adapter", "+E1R8BlackLight", "-E1R1Crowbar", "+E1R7KeyCard",
          "+E1R7Watch", "+E1R6Hose", "-E1R6Hose", "-E1R4GasCan", "+E1R8CarKeys", "-E1R8CarKeys",
          "+E1R9HandGun", "-E1R7Watch"}},
        {"gas can tenth: rooms 1, 3, 8, 6, 7, then 4",
         {"+E1R1Knife", "+E1R1BackPack", "+E1R1Crowbar", "+E1R3ToolBox", "+E1R8PasswordNote",
          "+E1R8Adapter", "+E1R8BlackLight", "-E1R1Crowbar", "+E1R6Hose", "+E1R7KeyCard",
          "+E1R7Watch", "+E1R4GasCan", "-E1R6Hose", "-E1R4GasCan", "+E1R8CarKeys", "-E1R8CarKeys",
          "+E1R9HandGun", "-E1R7Watch"}},
        {"watch tenth: rooms 1, 6, 4, 3, 8, then 7",
         {"+E1R1Knife", "+E1R1BackPack", "+E1R1Crowbar", "-E1R1Crowbar", "+E1R6Hose", "+E1R4GasCan",
          "+E1R3ToolBox", "+E1R8PasswordNote", "+E1R8Adapter", "+E1R8BlackLight", "+E1R7KeyCard",
          "+E1R7Watch", "-E1R6Hose", "-E1R4GasCan", "+E1R8CarKeys", "-E1R8CarKeys", "+E1R9HandGun",
          "-E1R7Watch"}},
        {"never ten: the fuel chain before room 7",
         {"+E1R1Knife", "+E1R1BackPack", "+E1R1Crowbar", "-E1R1Crowbar", "+E1R6Hose", "+E1R4GasCan",
          "+E1R3ToolBox", "-E1R6Hose", "-E1R4GasCan", "+E1R8PasswordNote", "+E1R8Adapter",
          "+E1R8BlackLight", "+E1R7KeyCard", "+E1R8CarKeys", "-E1R8CarKeys", "+E1R7Watch",
          "+E1R9HandGun", "-E1R7Watch"}},
    };
    return orders;
}

// The serial of the item a tile shows, or "".
std::string ShownIn(int index) {
    // Reads the slot component and not the screen, so the answer concerns the current page and
    // does not tell whether the window is open.
    const ItemSlot& slot =
        *GlobalProperties::Inventory()->tileImages[index]->GetComponent<ItemSlot>();
    return slot.item != nullptr ? slot.item->serial : "";
}

// Chooses the held item as a player would: opens the window, turns pages until a tile shows it
// and taps that tile. Fails the test when no page shows it.
void ChooseThroughTheWindow(GameWorld& world, const std::string& serial) {
    // The window must be closed on entry, because the same button would otherwise close it.
    TapUi(world, "InventoryButton");
    // A page that exists holds at least one item, so there are never more pages than items and
    // this bound reaches them all. It also ends the search when the serial is on no page.
    for (std::size_t turned = 0; turned <= GlobalProperties::Inventory()->items.size(); ++turned) {
        for (int i = 0; i < static_cast<int>(InventoryManager::kTileCount); ++i) {
            if (ShownIn(i) == serial) {
                // Object names count from 1 and indices from 0, so index 0 is "Tile (1)".
                TapUi(world, "Tile (" + std::to_string(i + 1) + ")");
                return;
            }
        }
        TapUi(world, "InventoryNextPage");
    }
    // This records a failure without stopping the caller, whose own checks still run afterwards.
    ADD_FAILURE() << "no page shows " << serial;
}

} // namespace

TEST_F(InventoryTest, EveryHeldItemCanBeChosenOnEveryPickUpOrderEvenTheTenth) {
    for (const PickUpOrder& order : PickUpOrders()) {
        SCOPED_TRACE(order.road);
        // Each road starts with nothing held, whatever the previous one left over.
        inventory().RemoveAllItem();
        for (const std::string& step : order.steps) {
            // The first character is the action and the rest the serial: "+E1R1Knife" adds
            // "E1R1Knife".
            const std::string serial = step.substr(1);
            if (step[0] == '+') {
                inventory().AddItem(serial);
            } else {
                inventory().RemoveItem(serial);
            }
            // After each step every held item is chosen anew, not just the latest, since a removal
            // shifts the others between tiles and pages. The loop runs over a copy, so the choices
            // made inside it cannot disturb the iteration.
            for (const ItemDefinition& held : std::vector(inventory().items)) {
                ChooseThroughTheWindow(world, held->serial);
                // Must stop the test, because the next line reads through this pointer.
                ASSERT_NE(usingSlot().item, nullptr) << "after " << step;
                EXPECT_EQ(usingSlot().item->serial, held->serial) << "after " << step;
                // More than a check on the tap: the next choice depends on starting with a closed
                // window.
                EXPECT_FALSE(inventory().IsWindowOpen()) << "after " << step;
            }
        }
    }
}

TEST_F(InventoryTest, ThePageArrowsShowOnlyTowardsAPageThatExistsAndALostPageFallsBack) {
    const auto shown = [](const char* name) {
        const platform::GameObject* arrow = platform::Scenes().Find(name);
        // An arrow that is missing from the scene counts as not shown, just like one that is there
        // but invisible.
        return arrow != nullptr && arrow->GetComponent<platform::UIElement>()->visible();
    };
    Hold(9);
    TapUi(world, "InventoryButton");
    EXPECT_FALSE(shown("InventoryNextPage"));
    EXPECT_FALSE(shown("InventoryPreviousPage"));
    TapUi(world, "InventoryButton");

    // Nine of these serials are already held and ignored, so the call adds only the adapter, the
    // first item of a second page.
    Hold(10);
    TapUi(world, "InventoryButton");
    EXPECT_FALSE(shown("InventoryPreviousPage"));
    TapUi(world, "InventoryNextPage");
    EXPECT_EQ(ShownIn(0), "E1R8Adapter");
    EXPECT_EQ(ShownIn(1), "");
    EXPECT_FALSE(shown("InventoryNextPage"));
    EXPECT_TRUE(shown("InventoryPreviousPage"));

    // Nine items are left, so the second page being shown no longer exists. The window has to fall
    // back to page 0 while staying open, with the adapter now in the last tile, index 8.
    inventory().RemoveItem("E1R1Knife");
    EXPECT_EQ(inventory().page, 0u);
    EXPECT_EQ(ShownIn(8), "E1R8Adapter");
    EXPECT_FALSE(shown("InventoryPreviousPage"));
    EXPECT_TRUE(inventory().IsWindowOpen());
}
