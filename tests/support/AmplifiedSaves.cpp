/*
 * Builds saves in which many list entries point at one shared object, so a small stream expands
 * into a very large record. Three helpers share a room, a state or a string; the public functions
 * pick the sizes and return either the saves or one written stream.
 */
#include "support/AmplifiedSaves.h"

#include "save/NrbfWriter.h"

#include <memory>

namespace amplified_saves {

namespace {

SaveGame WithRooms(int rooms, int statesPerRoom) {
    auto room = std::make_shared<RoomSetting>();
    room->RoomName = "R1";
    for (int id = 0; id < statesPerRoom; ++id) {
        auto state = std::make_shared<RoomState>();
        state->Id = id;
        room->States().push_back(state);
    }
    SaveGame save;
    // Copies the pointer, not the room: 2,000 entries of a room with 100 states come to 200,000
    // states when expanded.
    save.RoomSettings = SaveGame::RoomSettingList(static_cast<std::size_t>(rooms), room);
    return save;
}

SaveGame WithOneStateListed(int times) {
    auto room = std::make_shared<RoomSetting>();
    room->_states =
        RoomSetting::StateList(static_cast<std::size_t>(times), std::make_shared<RoomState>());
    SaveGame save;
    save.RoomSettings = SaveGame::RoomSettingList{room};
    return save;
}

SaveGame WithOneSerialListed(std::size_t length, int times) {
    SaveGame save;
    // Every entry shares one string, so 1,000 entries of 100,000 characters stand for 100 million.
    save.InventoryItemSerials = SaveGame::SerialList(static_cast<std::size_t>(times),
                                                     SharedString(std::string(length, 'x')));
    return save;
}

} // namespace

std::vector<Amplified> Cases() {
    return {
        {"one room of 100 states listed 2,000 times", WithRooms(2000, 100)},
        {"one state listed 70,000 times", WithOneStateListed(70'000)},
        {"one 100 KB serial listed 1,000 times", WithOneSerialListed(100'000, 1000)},
    };
}

std::vector<std::uint8_t> SeedStream() {
    // Needs the unchecked writer, because WriteReadableSaveGame refuses a save this large once
    // expanded.
    return WriteSaveGame(WithRooms(1000, 200));
}

} // namespace amplified_saves
