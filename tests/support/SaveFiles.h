#pragma once

#include "save/RoomSetting.h"

#include <string>
#include <vector>

// Auto-save files as the game would have written them, at the game controller's save path.
namespace save_files {

// A room record with states 1..count, those listed set.
RoomSetting Room(const std::string& name, int count, std::vector<int> set = {});
// Writes a save of a game in that room, with those records and items.
void WriteSave(int room, std::vector<RoomSetting> rooms = {}, std::vector<std::string> items = {},
               bool finished = false);
// Writes a file at the save path that is no save at all.
void WriteCorruptSave();
// Whether a file exists at the save path.
bool SaveExists();

} // namespace save_files
