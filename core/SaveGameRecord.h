#pragma once

#include "save/SaveGame.h"

class GameController;

// The auto-save record of the running game: the room, the character's place, the held items'
// serials and the room records (the controller's own list, shared).
// Throws platform::GameError when there is no player character or inventory to save, or when the
// character stands at a place no room has (not finite, or more than 1000 units out).
SaveGame CaptureSaveGame(const GameController& controller);

// Why a record read from the save file cannot be restored, or "" when it can: the room it names
// must be a room scene the game knows, and the held items and the inventory must be there.
std::string RestoreProblem(const SaveGame& record);

// Puts a restorable record into the game: room records (with a fresh global record "*" when the
// save has none), held items, the finished flag and the entry values, then loads the saved room (or
// the ending of a finished game). One log line each names what could not be taken as saved: items
// the game does not know or holds already (left out), and a place no room has (the player starts
// where the room's scene puts them).
void RestoreSaveGame(GameController& controller, const SaveGame& record);
