/*
 * Keeps the list of held items and draws one page of it into the tiles. Adding and removing change
 * the list first, then call RenderInventory, and raise ItemsChanged last, so listeners find the
 * tiles already up to date. Opening and closing work by the window's own scale, and the same two
 * methods take and release the inventory's hold on input.
 */
#include "inventory/InventoryManager.h"

#include "base/GlobalProperties.h"
#include "base/InputLock.h"
#include "inventory/Item.h"
#include "inventory/ItemSlot.h"
#include "inventory/UsingSlot.h"
#include "platform/engine.h"
#include "platform/ui.h"

#include <algorithm>

using platform::GameObject;
using platform::Vec3;

namespace {
void SetActive(const platform::Weak<GameObject>& object, bool active) {
    if (GameObject* target = object.get()) {
        target->SetActive(active);
    }
}

// Gives null both for a tile that is gone and for one without children, so callers need only one
// test.
GameObject* FirstChild(const platform::Weak<GameObject>& tile) {
    platform::Transform* child = tile ? tile->transform().GetChild(0) : nullptr;
    return child != nullptr ? &child->gameObject() : nullptr;
}
} // namespace

void InventoryManager::OnCreated() {
    for (std::size_t i = 0; i < kTileCount; ++i) {
        // With fewer than nine children the remaining entries stay empty, and RenderInventory
        // skips them.
        if (platform::Transform* child = transform().GetChild(i)) {
            tileImages[i] = &child->gameObject();
        }
    }
}

void InventoryManager::OnFirstFrame() {
    // The scale must be read before CloseWindow sets it to zero. Otherwise OpenWindow would
    // restore zero and the window would still count as closed.
    defaultScale = transform().localScale;
    CloseWindow();
}

bool InventoryManager::Holds(std::string_view serial) const {
    // Held entries are dereferenced without a null test, so items must not contain null. Both
    // AddItem overloads check the definition before calling Append.
    return std::any_of(items.begin(), items.end(),
                       [serial](const ItemDefinition& held) { return held->serial == serial; });
}

ItemDefinition InventoryManager::FindInCatalogue(std::string_view serial) const {
    const auto found = std::find_if(
        inventoryItems.begin(), inventoryItems.end(),
        [serial](const ItemDefinition& entry) { return entry && entry->serial == serial; });
    // If two entries share a serial, the first one wins.
    return found != inventoryItems.end() ? *found : nullptr;
}

void InventoryManager::AddItem(Item& item) {
    if (Holds(item.serial)) {
        return;
    }
    // Without a definition nothing could be held, so the object must stay where the player
    // can still see it.
    ItemDefinition entry = FindInCatalogue(item.serial);
    if (entry == nullptr) {
        return;
    }
    item.stateProperty(Item::ItemState::InInventory);
    Append(std::move(entry));
}

void InventoryManager::AddItem(std::string_view serial) {
    if (Holds(serial)) {
        return;
    }
    if (ItemDefinition entry = FindInCatalogue(serial)) {
        Append(std::move(entry));
    }
}

// The parameter is a shared reference of its own, so the serial passed to the listeners stays
// valid even if one of them removes the item again.
void InventoryManager::Append(ItemDefinition item) {
    items.push_back(item);
    RenderInventory();
    ItemsChanged.Raise("add", item->serial);
}

void InventoryManager::PushBack(Item& item) {
    const auto held = std::find_if(items.begin(), items.end(), [&item](const ItemDefinition& d) {
        return d->serial == item.serial;
    });
    if (held == items.end()) {
        return;
    }
    // Both searches finish before anything is changed, so an item with no object in the loaded
    // scenes stays held. The object found by serial need not be the one passed in.
    const auto sceneItems = platform::Scenes().FindObjectsOfType<Item>();
    const auto inRoom = std::find_if(sceneItems.begin(), sceneItems.end(),
                                     [&item](const Item* i) { return i->serial == item.serial; });
    if (inRoom == sceneItems.end()) {
        return;
    }
    items.erase(held);
    (*inRoom)->stateProperty(Item::ItemState::InEnvironment);
    RenderInventory();
    ItemsChanged.Raise("remove", item.serial);
}

void InventoryManager::RemoveItem(std::string_view serial) {
    const auto held = std::find_if(items.begin(), items.end(), [serial](const ItemDefinition& d) {
        return d->serial == serial;
    });
    if (held == items.end()) {
        return;
    }
    // Copied before the erase, which may destroy the definition if this was its last holder. The
    // caller's view may point into that same definition.
    const std::string removed = (*held)->serial;
    items.erase(held);
    RenderInventory();
    const ItemSlot* slot = GlobalProperties::UsingSlot();
    // The using slot is emptied only when it shows the removed item; another item in use stays
    // there.
    if (slot != nullptr && slot->item != nullptr && slot->item->serial == removed) {
        ClearUsingSlot();
    }
    ItemsChanged.Raise("remove", removed);
}

void InventoryManager::RemoveItem(const Item& item) {
    RemoveItem(item.serial);
}

void InventoryManager::RemoveAllItem() {
    items.clear();
    RenderInventory();
    ClearUsingSlot();
    ItemsChanged.Raise("clear", "");
}

void InventoryManager::ClearUsingSlot() const {
    GameObject* slotObject = GlobalProperties::UsingSlotGameObject();
    if (auto* slot = slotObject != nullptr ? slotObject->GetComponent<UsingSlot>() : nullptr) {
        // Goes through UsingSlot::Clear, so the slot's ItemCleared event is not raised; that one
        // is kept for the player's tap.
        slot->Clear();
    }
}

void InventoryManager::RenderInventory() {
    for (const auto& tile : tileImages) {
        if (GameObject* image = FirstChild(tile)) {
            if (auto* picture = image->GetComponent<platform::UIImage>()) {
                // Every picture is emptied first because the loop below fills only tiles whose
                // sprite is empty. A sprite left here would keep showing the old item.
                picture->sprite.clear();
            }
            image->SetActive(false);
        }
        if (auto* slot = tile ? tile->GetComponent<ItemSlot>() : nullptr) {
            slot->item = nullptr;
        }
    }
    // Removing items can make the current page vanish. With 10 items on page 1, dropping one
    // leaves 9 items and one page, so page becomes 0. PageCount is at least 1, so the subtraction
    // cannot wrap.
    page = std::min(page, PageCount() - 1);
    const std::size_t first = page * kTileCount;
    // With 12 items on page 1, first is 9 and tiles 0 to 2 show items 9 to 11. The other tiles
    // stay blank from the loop above.
    for (std::size_t i = 0; i < kTileCount && first + i < items.size(); ++i) {
        const ItemDefinition& shown = items[first + i];
        if (auto* slot = tileImages[i] ? tileImages[i]->GetComponent<ItemSlot>() : nullptr) {
            slot->item = shown;
        }
        GameObject* image = FirstChild(tileImages[i]);
        auto* picture = image != nullptr ? image->GetComponent<platform::UIImage>() : nullptr;
        if (picture != nullptr && picture->sprite.empty()) {
            picture->sprite = shown->image;
            image->SetActive(true);
        }
    }
    ShowPageButtons();
}

std::size_t InventoryManager::PageCount() const {
    // Rounds up: 9 items give 17 / 9 = 1 page and 10 give 18 / 9 = 2. No items give 8 / 9 = 0,
    // which is raised to 1.
    return std::max<std::size_t>(1, (items.size() + kTileCount - 1) / kTileCount);
}

void InventoryManager::TurnPage(int step) {
    // Signed arithmetic lets a step back from page 0 become -1 and be refused, instead of wrapping
    // to a huge page number.
    const auto target = static_cast<std::ptrdiff_t>(page) + step;
    if (target < 0 || static_cast<std::size_t>(target) >= PageCount()) {
        return;
    }
    page = static_cast<std::size_t>(target);
    RenderInventory();
}

void InventoryManager::ShowPageButtons() const {
    const auto show = [](const platform::Weak<GameObject>& button, bool shown) {
        if (GameObject* target = button.get()) {
            target->transform().localScale = shown ? Vec3::One() : Vec3::Zero();
        }
    };
    show(previousPageButton, page > 0);
    // With 12 items on page 1, 1 + 1 < 2 is false, so the next arrow is hidden while the previous
    // one shows.
    show(nextPageButton, page + 1 < PageCount());
}

void InventoryManager::OpenWindow() {
    page = 0;
    RenderInventory();
    transform().localScale = defaultScale;
    SetInventoryHoldsInput(true);
    if (inventoryBackground) {
        SetActive(inventoryBackground, true);
        SetActive(InventoryLeftSidePanel, true);
    }
    SetActive(InventoryRightSidePanel, true);
}

bool InventoryManager::CloseWindow() {
    // A window that is already closed returns before the input hold is touched, so a repeated call
    // does not release it again.
    if (transform().localScale == Vec3::Zero()) {
        return false;
    }
    transform().localScale = Vec3::Zero();
    SetInventoryHoldsInput(false);
    if (inventoryBackground) {
        SetActive(inventoryBackground, false);
        SetActive(InventoryLeftSidePanel, false);
        SetActive(InventoryRightSidePanel, false);
    }
    return true;
}

bool InventoryManager::IsWindowOpen() const {
    return transform().localScale != Vec3::Zero();
}
