#pragma once

#include "base/Dialog.h"
#include "platform/component.h"
#include "platform/geometry.h"
#include "save/Direction.h"
#include "save/RoomSetting.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the subsystems may ask of the game controller, which lives above them in core/: the
// input lock, the language, the room records, the moves between rooms, the auto-save and the
// subtitles. GameController implements it.
class GameControllerBase : public platform::Component {
public:
    using Direction = ::Direction;
    using Dialog = ::Dialog;

    std::string Language = "EN";
    bool isInputLocked = false;
    // The inventory window's own hold, apart from the lock above: closing the window gives back
    // only this, never a lock a cut-scene or a walk to a door holds. Read both via IsInputLocked.
    bool inventoryHoldsInput = false;
    std::vector<platform::Weak<platform::GameObject>> LockExceptions;
    // Set when the game is won, cleared by a new game, restored by a load.
    bool isGameFinished = false;

    // The first stored record with exactly that name, or null.
    virtual std::shared_ptr<RoomSetting> FindRoomSetting(std::string_view roomName) const = 0;
    // Requests the room's scene (room 0 is the splash screen) for the end of the frame.
    virtual void LoadRoom(int episode, int roomNumber, std::optional<platform::Vec2> position = {},
                          std::optional<Direction> direction = {}) = 0;
    // Sets every entry value, then loads the room of episode 1.
    virtual void UseDoor(int roomNumber, platform::Vec3 entryPostion, std::string entryOriginNode,
                         std::string entryDestinationNode, Direction entryDirection,
                         std::string entryPathName) = 0;
    // Writes the auto-save.
    virtual void SaveGame() = 0;
    // Reads the auto-save and restores the game; false when there is no good save.
    virtual bool LoadGame() = 0;
    // The path of the auto-save file, where saving, loading and the menus look.
    virtual std::string SaveFilePath() const = 0;
    // Forgets every room's state and both keypads' progress for a new game.
    virtual void ResetGameSettings() = 0;
    // Empties the using slot and the inventory (the menus sit below the inventory).
    virtual void RemoveAllItems() = 0;
    // Starts the player character's game over; nothing without a character.
    virtual void PlayerGameOver() = 0;
    // Replaces any sequence in progress with subs, from its first line at the end of the frame.
    virtual void ShowSubTitle(bool canSkip, std::vector<Dialog> subs) = 0;
    // Hides the subtitle box and stops the sequence, unless it cannot be skipped.
    virtual void HideSubTitle() = 0;
};
