#pragma once

#include "inventory/ItemInstance.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/geometry.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

class Item;

// The held items and the inventory window, on the object "Inventory". The window is open
// exactly while its scale is not zero. It shows the held items nine at a time: tile i shows
// held item 9 * page + i, and the page arrows turn to the other pages while there are any.
class InventoryManager : public platform::Component {
public:
    static constexpr std::size_t kTileCount = 9;

    platform::Weak<platform::GameObject> usingSlot;
    platform::Weak<platform::GameObject> inventoryBackground;
    platform::Weak<platform::GameObject> InventoryLeftSidePanel;
    platform::Weak<platform::GameObject> InventoryRightSidePanel;
    // The window's open scale, taken on its first frame.
    platform::Vec3 defaultScale = platform::Vec3::One();
    // The held items in the order they were added, at most one per serial.
    std::vector<ItemDefinition> items;
    // The first nine children of the window, taken when it is created.
    std::array<platform::Weak<platform::GameObject>, kTileCount> tileImages;
    // Every item definition of the game; scene data.
    std::vector<ItemDefinition> inventoryItems;
    // The page of nine held items the tiles show; the window opens on the first.
    std::size_t page = 0;
    // The arrows to the previous and the next page, shown only when that page exists; scene
    // data.
    platform::Weak<platform::GameObject> previousPageButton;
    platform::Weak<platform::GameObject> nextPageButton;
    // Raised after each change of the held items: "add", "remove" or "clear", and the serial.
    platform::Event<InventoryManager, std::string_view, const std::string&> ItemsChanged;

    // Holds the scene item's definition and hides its object; a held or unknown serial
    // changes nothing.
    void AddItem(Item& item);
    // Holds the definition of the serial; a held or unknown serial changes nothing.
    void AddItem(std::string_view serial);
    // Gives a held item back to the first loaded scene item of its serial, if there is one.
    void PushBack(Item& item);
    // Drops the held item of the serial and empties the using slot if it holds it (silently).
    void RemoveItem(std::string_view serial);
    void RemoveItem(const Item& item);
    // Drops every held item and empties the using slot.
    void RemoveAllItem();
    // Shows the page's held items in the tiles (the last page when the page has gone) and the
    // arrows to the pages around it.
    void RenderInventory();
    // The pages of nine that the held items fill; at least one.
    std::size_t PageCount() const;
    // Shows the page `step` pages on, if there is one.
    void TurnPage(int step);
    // Shows the window on its first page with its decoration, and locks input.
    void OpenWindow();
    // Shrinks the window and releases the input lock; false when it was closed already.
    bool CloseWindow();
    // The window is open while its scale is not zero.
    bool IsWindowOpen() const;
    // The catalogue's definition of the serial, or null.
    ItemDefinition FindInCatalogue(std::string_view serial) const;
    // Whether an item of the serial is held.
    bool Holds(std::string_view serial) const;

    void OnCreated() override;
    // Starts closed, remembering the scale it was built with.
    void OnFirstFrame() override;

private:
    void Append(ItemDefinition item);
    void ClearUsingSlot() const;
    void ShowPageButtons() const;
};
