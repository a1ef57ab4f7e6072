#pragma once

#include "platform/geometry.h"
#include "platform/object.h"
#include "save/Direction.h"

#include <optional>
#include <string>

class AudioManager;
class CharacterRepository;
class ClickDetector;
class DesolveScreen;
class GameController;
class GameControllerBase;
class InventoryButton;
class InventoryManager;
class ItemInfoPopUp;
class ItemSlot;
class NavAgent;
class ReverseTimer;
class SaveGameIcon;

// The global registry: looks the shared objects up at the moment of each call (never cached)
// and holds the process-wide room entry values and flags. Each look-up is defined in the
// library of the type it returns, so a layer only links what it may see.
class GlobalProperties {
public:
    using Direction = ::Direction;

    // The GameController of the object "GameController", or null (for core/ and above).
    static ::GameController* GameController();
    // The same controller as the subsystems see it, or null.
    static GameControllerBase* Controller();
    // The ClickDetector of the object "GameController", or null.
    static ::ClickDetector* ClickDetector();
    // The NavAgent of the object tagged "NavAgent", or null.
    static NavAgent* Agent();
    // The InventoryManager of "Inventory", or null.
    static InventoryManager* Inventory();
    // The InventoryButton of "InventoryButton", or null.
    static ::InventoryButton* InventoryButton();
    // The ItemSlot of "UsingSlot" under the controller's "Canvas"; null when absent.
    static ItemSlot* UsingSlot();
    // The object "UsingSlot", or null.
    static platform::GameObject* UsingSlotGameObject();
    // The ItemInfoPopUp of "ItemInfoPopUp", or null.
    static ::ItemInfoPopUp* ItemInfoPopUp();
    // The DesolveScreen of "DesolveScreen", or null.
    static ::DesolveScreen* DesolveScreen();
    // The ReverseTimer of "Timer", or null.
    static ::ReverseTimer* ReverseTimer();
    // The SaveGameIcon of "SaveGameIcon", or null.
    static ::SaveGameIcon* SaveGameIcon();
    // The object "SubtitleContainer", or null.
    static platform::GameObject* SubtitleContainer();
    // The CharacterRepository of the subtitle container, or null.
    static ::CharacterRepository* CharacterRepository();
    // The first AudioManager among the loaded scenes, or null.
    static ::AudioManager* AudioManager();

    static const std::optional<platform::Vec3>& EntryRoomPosition() {
        return values().entryRoomPosition;
    }
    static void SetEntryRoomPosition(std::optional<platform::Vec3> p) {
        values().entryRoomPosition = p;
    }
    static Direction EntryDirection() { return values().entryDirection; }
    static void SetEntryDirection(Direction d) { values().entryDirection = d; }
    static const std::string& EntryOriginNode() { return values().entryOriginNode; }
    static void SetEntryOriginNode(std::string name) { values().entryOriginNode = std::move(name); }
    static const std::string& EntryDestinationNode() { return values().entryDestinationNode; }
    static void SetEntryDestinationNode(std::string n) {
        values().entryDestinationNode = std::move(n);
    }
    static const std::string& EntryPathName() { return values().entryPathName; }
    static void SetEntryPathName(std::string name) { values().entryPathName = std::move(name); }
    // Sets every value the next room reads on entering.
    static void SetEntry(platform::Vec3 position, std::string originNode,
                         std::string destinationNode, Direction direction, std::string pathName) {
        SetEntryRoomPosition(position);
        SetEntryOriginNode(std::move(originNode));
        SetEntryDestinationNode(std::move(destinationNode));
        SetEntryDirection(direction);
        SetEntryPathName(std::move(pathName));
    }
    static int CurrentRoomNumber() { return values().currentRoomNumber; }
    static void SetCurrentRoomNumber(int room) { values().currentRoomNumber = room; }
    static bool AllowPickup() { return values().allowPickup; }
    static void SetAllowPickup(bool allow) { values().allowPickup = allow; }
    // A game over is on its way: doors and room sensors change no room meanwhile.
    static bool GameOverPending() { return values().gameOverPending; }
    static void SetGameOverPending(bool pending) { values().gameOverPending = pending; }

    // Forgets the room entry values and the current room, as at program start (a new game).
    static void ResetRoomEntry() {
        const bool allowPickup = values().allowPickup;
        values() = Values{};
        values().allowPickup = allowPickup;
    }
    // Puts every process-wide value back to its program-start value.
    static void ResetToProgramStart() { values() = Values{}; }

private:
    struct Values {
        std::optional<platform::Vec3> entryRoomPosition;
        Direction entryDirection = Direction::Left;
        std::string entryOriginNode;
        std::string entryDestinationNode;
        std::string entryPathName;
        int currentRoomNumber = 0;
        bool allowPickup = false;
        bool gameOverPending = false;
    };
    static Values& values();
};
