/*
 * Plays the later walkthrough scripts, each from a save built in code instead of from a new game.
 * Every test writes a corridor save with the global states and items its script relies on, lets
 * the host continue from it, and matches the trace against a list of expected events. The save has
 * to be on disk before the host runs, and both use the same temporary data directory. Because each
 * test has its own directory, the tests do not depend on one another's progress.
 */
#include "host/headless/HeadlessHost.h"
#include "host/headless/HostOptions.h"
#include "host/headless/Numbers.h"
#include "host/headless/Script.h"
#include "platform/storage.h"
#include "save/NrbfWriter.h"
#include "save/SaveGame.h"
#include "support/TempDir.h"
#include "support/TraceEvents.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Builds one room's record with states numbered from 1 to count, where the ids in changed are true
// and the rest false. For example, count 9 with {7} gives nine states of which only number 7 is
// changed. An id outside 1 to count is silently ignored, so a caller's typing error would show up
// only as a walkthrough that fails.
std::shared_ptr<RoomSetting> Record(const char* name, int count, std::vector<int> changed) {
    auto setting = std::make_shared<RoomSetting>(SharedString(name), RoomSetting::StateList{});
    for (int id = 1; id <= count; ++id) {
        const bool isChanged = std::ranges::find(changed, id) != changed.end();
        setting->States().push_back(std::make_shared<RoomState>(RoomState{id, isChanged, {}}));
    }
    return setting;
}

// Room 1 done, standing in the corridor by its door, with those global states true and those
// items held.
void WriteCorridorSave(const std::filesystem::path& dataDir, std::vector<int> globals,
                       std::initializer_list<const char*> items) {
    // Fields that are not set here keep the defaults of SaveGame.
    SaveGame save;
    save.RoomNumber = 2;
    save.AgentPostionX = -6.25f;
    save.AgentPostionY = -2;
    save.AgentDirection = Direction::Right;
    // The position, the direction and the two nodes describe one place together, so change them
    // together.
    save.AgentOriginNode = SharedString("Node (1)");
    save.AgentDestinationNode = SharedString("Node (2)");
    // The record "*" carries the global states and has nine of them, so globals may hold ids from
    // 1 to 9. All five states of R1 are set, which is what makes room 1 count as done.
    save.RoomSettings = SaveGame::RoomSettingList{Record("*", 9, std::move(globals)),
                                                  Record("R1", 5, {1, 2, 3, 4, 5})};
    // The list has to be assigned before the loop, which reaches it through the arrow operator.
    // With no items it stays an empty list.
    save.InventoryItemSerials = SaveGame::SerialList{};
    for (const char* serial : items) {
        save.InventoryItemSerials->push_back(SharedString(serial));
    }
    // This is the path that the trace shows after /storage/emulated/0/, placed under the data
    // directory. Folder and file name must match what the host looks for, or it would not continue
    // from this save.
    const auto folder = dataDir / "Kelvanorrish/Tarrowden/E1/SaveGame";
    std::filesystem::create_directories(folder);
    const std::vector<std::uint8_t> bytes = WriteSaveGame(save);
    // The temporary stream flushes and closes at the end of the statement, so the file is complete
    // before the host starts.
    std::ofstream(folder / "Tarrowden_E1_SaveGame_AutoSave000.sg", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Plays a walkthrough script from the save in the data directory; its trace. The run lasts as long
// as the script: nothing after its last line is checked.
std::string PlayWalkthrough(const std::string& name, const std::filesystem::path& dataDir) {
    // The script comes from the source tree, so edits to the shipped walkthrough are tested
    // without copying anything.
    const std::string path =
        std::string(TARROWDEN_SOURCE_DIR) + "/content/episode1/walkthrough/" + name;
    HostOptions options;
    options.seconds = kFrameSeconds;
    options.trace = true;
    options.dataDir = dataDir;
    std::ostringstream out;
    std::ostringstream err;
    HeadlessHost host(options, out, err);
    // ASSERT_EQ cannot be used in a function that returns a value. A failed run is therefore
    // recorded, and the trace is still returned so that the caller's comparison can show how far
    // it got.
    EXPECT_EQ(host.Run(Script::Parse(ReadText(path), name)), 0) << err.str();
    return out.str();
}

// The trace names the path as the game sees it on the device, not the temporary directory the file
// really lands in.
const std::string kSave = "save /storage/emulated/0/Kelvanorrish/Tarrowden/E1/SaveGame/"
                          "Tarrowden_E1_SaveGame_AutoSave000.sg";

} // namespace

// The order of events carries the puzzle. The hose alone on the van only brings the hint about a
// container, the gas can then takes the fuel, and the generator turns the lights on. Only after
// that are the items of room 8 collected, among them the car keys that move the van before the
// trap door leads to room 9.
TEST(RoomsWalkthrough, AContinuedGamePlaysTheFuelChainTheDriveAndTheBasement) {
    TempDir dataDir;
    // The hose and the key card belong to rooms this script does not play, so the save has to
    // supply them. The gas can and the car keys are left out because the script must pick them up
    // itself.
    WriteCorridorSave(dataDir.path, {7},
                      {"E1R1Knife", "E1R1BackPack", "E1R1Crowbar", "E1R6Hose", "E1R7KeyCard"});
    const std::string trace = PlayWalkthrough("Rooms2To9.txt", dataDir.path);
    const std::string& save = kSave;
    // The two spaces in "subtitle  EN" are intended: the speaker is empty for that line, where
    // others have EL.
    EXPECT_TRUE(
        InOrder(Events(trace), {"scene E1_R2",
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
        << trace;
}

// Starts with the crowbar and the adapter already held, since the script uses the first on
// LeftDoor and the second on the laptop. The hose and the key card that the fuel chain test is
// given are earned here.
TEST(RoomsWalkthrough, AContinuedGamePlaysTheStorageAndTheOffice) {
    TempDir dataDir;
    WriteCorridorSave(dataDir.path, {2},
                      {"E1R1Knife", "E1R1BackPack", "E1R1Crowbar", "E1R8Adapter"});
    const std::string trace = PlayWalkthrough("Rooms6And7.txt", dataDir.path);
    const std::vector<std::string> events = Events(trace);
    // Ending the list with "script end" ties the last room change to the script's own run.
    EXPECT_TRUE(InOrder(events, {"scene E1_R6",
                                 "inventory add E1R6Hose",
                                 "subtitle EL EN \"It's locked. It won't budge.\" 3 s",
                                 "use LeftDoor E1R1Crowbar",
                                 "unlock LeftDoor",
                                 "subtitle EL EN \"It's open.\" 3 s",
                                 "door LeftDoor to room 7",
                                 "scene E1_R7",
                                 "lights on in room 7",
                                 "use Laptop E1R8Adapter",
                                 "email 1 email1_EN",
                                 "email 2 email2_EN",
                                 "log Open Safe",
                                 kSave,
                                 "inventory add E1R7KeyCard",
                                 "inventory add E1R7Watch",
                                 "door Door to room 6",
                                 "scene E1_R6",
                                 "lights on in room 6",
                                 "script end"}))
        << trace;
    // An ordered match can only prove that lines are present, so the absence of this one is
    // checked by counting over the whole trace.
    EXPECT_EQ(std::ranges::count_if(events,
                                    [](const std::string& line) {
                                        // Any line containing the phrase counts, whatever speaker,
                                        // language or duration surrounds it.
                                        return line.find("password of the safe") !=
                                               std::string::npos;
                                    }),
              0)
        << trace;
}

// Covers the last stretch, from the corridor through room 5 to the ending scene. The watch has to
// be among the items of the save because the script uses it on the corpse, the step expected just
// before the final save and E1_Ending.
TEST(RoomsWalkthrough, AContinuedGameStopsTheAcidMachineAndFinishesTheEpisode) {
    TempDir dataDir;
    WriteCorridorSave(
        dataDir.path, {8},
        {"E1R1Knife", "E1R1BackPack", "E1R1Crowbar", "E1R7KeyCard", "E1R3ToolBox", "E1R7Watch"});
    const std::string trace = PlayWalkthrough("Room5.txt", dataDir.path);
    EXPECT_TRUE(
        InOrder(Events(trace),
                {"scene E1_R2", "scene E1_R5", kSave,
                 "subtitle EL EN \"If the time runs out, my body will be dissolved.\" 4 s",
                 "subtitle EL EN \"I must stop the device.\" 3 s",
                 "subtitle EL EN \"The device is stopped working!\" 2 s",
                 "subtitle ELG EN \"Hurry! We should see if this body is yours or not!\" 5 s",
                 "use Corpse E1R7Watch", kSave, "scene E1_Ending"}))
        << trace;
}
