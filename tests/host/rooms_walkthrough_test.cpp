#include "TempDir.h"
#include "host/headless/HeadlessHost.h"
#include "host/headless/HostOptions.h"
#include "host/headless/Script.h"
#include "platform/storage.h"
#include "save/NrbfWriter.h"
#include "save/SaveGame.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadText(const std::string& path) {
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

std::vector<std::string> Events(const std::string& trace) {
    std::vector<std::string> events;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        const auto stamp = line.find("] ");
        events.push_back(stamp == std::string::npos ? line : line.substr(stamp + 2));
    }
    return events;
}

::testing::AssertionResult InOrder(const std::vector<std::string>& events,
                                   const std::vector<std::string>& wanted) {
    auto at = events.begin();
    for (const std::string& line : wanted) {
        at = std::find(at, events.end(), line);
        if (at == events.end()) {
            return ::testing::AssertionFailure() << "missing in order: " << line;
        }
    }
    return ::testing::AssertionSuccess();
}

std::shared_ptr<RoomSetting> Record(const char* name, int count, std::vector<int> changed) {
    auto setting = std::make_shared<RoomSetting>(SharedString(name), RoomSetting::StateList{});
    for (int id = 1; id <= count; ++id) {
        const bool isChanged = std::ranges::find(changed, id) != changed.end();
        setting->States().push_back(std::make_shared<RoomState>(RoomState{id, isChanged, {}}));
    }
    return setting;
}

// Room 1 done, standing in the corridor by its door, the second e-mail read.
void WriteCorridorSave(const std::filesystem::path& dataDir) {
    SaveGame save;
    save.RoomNumber = 2;
    save.AgentPostionX = -6.25f;
    save.AgentPostionY = -2;
    save.AgentDirection = Direction::Right;
    save.AgentOriginNode = SharedString("Node (1)");
    save.AgentDestinationNode = SharedString("Node (2)");
    save.RoomSettings =
        SaveGame::RoomSettingList{Record("*", 9, {7}), Record("R1", 5, {1, 2, 3, 4, 5})};
    save.InventoryItemSerials = SaveGame::SerialList{};
    for (const char* serial :
         {"E1R1Knife", "E1R1BackPack", "E1R1Crowbar", "E1R6Hose", "E1R7KeyCard"}) {
        save.InventoryItemSerials->push_back(SharedString(serial));
    }
    const auto folder = dataDir / "Kelvanorrish/Tarrowden/E1/SaveGame";
    std::filesystem::create_directories(folder);
    const std::vector<std::uint8_t> bytes = WriteSaveGame(save);
    std::ofstream(folder / "Tarrowden_E1_SaveGame_AutoSave000.sg", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

} // namespace

TEST(RoomsWalkthrough, AContinuedGamePlaysTheFuelChainTheDriveAndTheBasement) {
    const std::string path =
        std::string(TARROWDEN_SOURCE_DIR) + "/content/episode1/walkthrough/Rooms2To9.txt";
    TempDir dataDir;
    WriteCorridorSave(dataDir.path);
    HostOptions options;
    options.seconds = 330;
    options.trace = true;
    options.dataDir = dataDir.path;
    std::ostringstream out;
    std::ostringstream err;
    HeadlessHost host(options, out, err);
    ASSERT_EQ(host.Run(Script::Parse(ReadText(path), "Rooms2To9.txt")), 0) << err.str();
    const std::string save = "save /storage/emulated/0/Kelvanorrish/Tarrowden/E1/SaveGame/"
                             "Tarrowden_E1_SaveGame_AutoSave000.sg";
    EXPECT_TRUE(
        InOrder(Events(out.str()), {"scene E1_R2",
                                    "subtitle EL EN \"This door needs a keycard! Maybe there is "
                                    "one around here somewhere!\" 5 s",
                                    "door Door_R4 to room 4",
                                    "scene E1_R4",
                                    "inventory add E1R4GasCan",
                                    "subtitle  EN \"It's turned off.\" 2 s",
                                    "subtitle EL EN \"There is no gas in it. It's empty!\" 2 s",
                                    "scene E1_R2",
                                    "scene E1_R3",
                                    "inventory add E1R3ToolBox",
                                    "use Van E1R6Hose",
                                    "subtitle EL EN \"I should find a gas container.\" 3 s",
                                    "use Van E1R4GasCan",
                                    save,
                                    "scene E1_R4",
                                    "use Generator E1R4GasCan",
                                    "lights on",
                                    save,
                                    "scene E1_R8",
                                    "inventory add E1R8PasswordNote",
                                    "inventory add E1R8Adapter",
                                    "inventory add E1R8BlackLight",
                                    "inventory add E1R8CarKeys",
                                    "scene E1_R2",
                                    "use DisposalRoomDoor E1R7KeyCard",
                                    "scene E1_R3",
                                    "use VanKeyUse E1R8CarKeys",
                                    "van drives off",
                                    "van parked",
                                    save,
                                    "door TrapDoor to room 9",
                                    "scene E1_R9",
                                    "inventory add E1R9HandGun",
                                    "door Ladder to room 5"}))
        << out.str();
}
