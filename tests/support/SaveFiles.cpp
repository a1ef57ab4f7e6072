/*
 * Builds save records in memory, serialises them with the game's own writer and puts the bytes
 * where the game controller keeps its auto-save. The controller must therefore exist before a file
 * is written or checked; room records can be built without it.
 */
#include "support/SaveFiles.h"

#include "base/GameGlobalProperties.h"
#include "base/GlobalProperties.h"
#include "core/GameController.h"
#include "platform/engine.h"
#include "save/NrbfWriter.h"
#include "save/SaveGame.h"

#include <algorithm>
#include <memory>

namespace save_files {

RoomSetting Room(const std::string& name, int count, std::vector<int> set) {
    RoomSetting room;
    room.RoomName = name;
    for (int id = 1; id <= count; ++id) {
        // With count 3 and set {2}, states 1, 2 and 3 become false, true, false; an id outside 1
        // to count is ignored.
        const bool changed = std::find(set.begin(), set.end(), id) != set.end();
        room.States().push_back(std::make_shared<RoomState>(RoomState{id, changed, {}}));
    }
    return room;
}

namespace {
std::string Path() {
    return GlobalProperties::GameController()->SaveFilePath();
}

void Write(const std::vector<std::uint8_t>& bytes) {
    platform::Storage& files = platform::Files();
    // The folder comes first, since a fresh data directory may not have it yet.
    files.CreateDirectory(GlobalProperties::GameController()->folder);
    files.WriteAtomically(Path(), bytes);
}
} // namespace

void WriteSave(int room, std::vector<RoomSetting> rooms, std::vector<std::string> items,
               bool finished) {
    SaveGame record;
    record.Name = SharedString(GameGlobalProperties::Episode1_SaveGameFileName);
    record.RoomNumber = room;
    // Position and nodes are the same fixed values whichever room is asked for.
    record.AgentPostionX = 1.5f;
    record.AgentPostionY = -2;
    SaveGame::RoomSettingList settings;
    for (RoomSetting& setting : rooms) {
        settings.push_back(std::make_shared<RoomSetting>(std::move(setting)));
    }
    record.RoomSettings = std::move(settings);
    SaveGame::SerialList serials;
    for (const std::string& item : items) {
        serials.emplace_back(item);
    }
    record.InventoryItemSerials = std::move(serials);
    record.AgentOriginNode = SharedString("Node (1)");
    record.AgentDestinationNode = SharedString("Node (2)");
    record.IsGameFinished = finished;
    Write(WriteSaveGame(record));
}

void WriteCorruptSave() {
    Write({0x00, 0x01, 0x02, 0x03, 0xff});
}

bool SaveExists() {
    return platform::Files().FileExists(Path());
}

} // namespace save_files
