/*
 * Exercises saving and loading through the controller of a NavWorld, with real files in its data
 * directory. The fixture enters E1_R3 and sets the room number to 3, so a plain SaveGame call
 * records that room. Tests read the written file back as a SaveGame record, or alter such a
 * record, write it again and call LoadGame. A successful load fills the inventory at once but
 * leaves the scene change pending, so frames must run before the player's position can be checked.
 * Saving and loading work on the same live state, which is why tests change it between the two.
 */
#include "base/GlobalProperties.h"
#include "core/SaveGameAction.h"
#include "core/SaveGameIcon.h"
#include "core/SaveGameRecord.h"
#include "inventory/InventoryManager.h"
#include "platform/storage.h"
#include "save/NrbfReader.h"
#include "save/NrbfWriter.h"
#include "support/NavTestRoom.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>

using Direction = GlobalProperties::Direction;
namespace fs = std::filesystem;

namespace {

struct SaveGameTest : ::testing::Test {
    NavWorld world;
    fs::path saveFile;

    void SetUp() override {
        // The finished-game test looks only at the name of the pending load, so an empty scene
        // under that name is enough.
        world.engine->scenes().Register("E1_Ending", [](platform::Scene&) {});
        world.Enter(ChainLayout({0, 2, 4, 6}), "E1_R3");
        // SaveGame writes this number into the record, and a load turns it back into a scene name:
        // 3 becomes E1_R3.
        GlobalProperties::SetCurrentRoomNumber(3);
        // The controller writes to this path below the data directory, so tests can read, damage
        // or replace the file behind its back.
        saveFile = world.dataDir / "Kelvanorrish/Tarrowden/E1/SaveGame" /
                   "Tarrowden_E1_SaveGame_AutoSave000.sg";
    }
    InventoryManager& inventory() const { return *GlobalProperties::Inventory(); }
    // Keeps the inventory's own order, so comparing the result also checks the order in which a
    // load restores items.
    std::vector<std::string> HeldSerials() const {
        std::vector<std::string> serials;
        for (const auto& item : inventory().items) {
            serials.push_back(item->serial);
        }
        return serials;
    }
    // Reads from disk, not from the controller's memory. If the bytes don't parse, the EXPECT
    // records the failure and std::get then throws, so no test goes on with a record that was
    // never read.
    SaveGame SavedRecord() const {
        auto read = ReadSaveGame(platform::ReadWholeFile(saveFile));
        EXPECT_TRUE(std::holds_alternative<SaveGame>(read));
        return std::get<SaveGame>(read);
    }
    // Stores the record as given, without passing through the controller, so a test can put
    // contents on disk that SaveGame itself would refuse, such as a position that is not a number.
    void WriteSave(const SaveGame& record) const {
        platform::WriteFileAtomically(saveFile, WriteSaveGame(record));
    }
};

} // namespace

TEST_F(SaveGameTest, RoomThreeSaveWithTwoItemsLoadsRoomThreeAtTheSavedPlace) {
    inventory().AddItem("E1R1Crowbar");
    inventory().AddItem("E1R3ToolBox");
    world.agent().transform().SetPosition({4, -2, 0});
    world.agent().direction = Direction::Right;
    world.controller().SaveGame();

    const SaveGame saved = SavedRecord();
    EXPECT_EQ(saved.RoomNumber, 3);
    EXPECT_EQ(saved.InventoryItemSerials->size(), 2u);
    EXPECT_FLOAT_EQ(saved.AgentPostionX, 4);
    EXPECT_EQ(saved.AgentDirection, Direction::Right);
    EXPECT_TRUE(saved.IsGameFinished == false);

    // Inventory and position are moved away from the saved values first; otherwise the checks
    // below would pass even if the load did nothing.
    inventory().RemoveAllItem();
    world.agent().transform().SetPosition({0, -2, 0});
    ASSERT_TRUE(world.controller().LoadGame());
    EXPECT_EQ(HeldSerials(), (std::vector<std::string>{"E1R1Crowbar", "E1R3ToolBox"}));
    // The load has only asked for the room so far. The saved place takes effect once the frames
    // below have entered it.
    EXPECT_EQ(world.engine->scenes().pendingLoad(), "E1_R3");
    EXPECT_EQ(GlobalProperties::EntryDirection(), Direction::Right);
    world.Frames(2);
    EXPECT_TRUE(Near(world.agentPosition(), {4, -2}));
    ASSERT_NE(world.controller().SaveGameObject, nullptr);
    EXPECT_EQ(world.controller().SaveGameObject->RoomNumber, 3);
}

TEST_F(SaveGameTest, GlobalStateFourKeepsTheCountdownValues) {
    world.controller().SaveGame();
    const SaveGame saved = SavedRecord();
    std::shared_ptr<RoomSetting> global;
    // Entries may be null, so each pointer is tested before its name is read.
    for (const auto& setting : *saved.RoomSettings) {
        if (setting && setting->RoomName == "*") {
            global = setting;
        }
    }
    ASSERT_TRUE(global);
    const RoomState* countdown = global->FindState(4);
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->Values(), (RoomState::ValueList{false, std::int32_t{5}, std::int32_t{0}}));
    // A missing value list is not the same as an empty one: state 1 must come back from the file
    // with no list at all.
    EXPECT_FALSE(global->FindState(1)->_values.has_value());
}

TEST_F(SaveGameTest, ASaveWithoutTheGlobalRecordLoadsWithAFreshOne) {
    world.controller().SaveGame();
    SaveGame record = SavedRecord();
    // Drops just the "*" record and keeps those of the rooms, so the load has to supply that one
    // itself.
    std::erase_if(*record.RoomSettings, [](const auto& s) { return s && s->RoomName == "*"; });
    WriteSave(record);
    ASSERT_TRUE(world.controller().LoadGame());
    const std::shared_ptr<RoomSetting> global = world.controller().FindRoomSetting("*");
    ASSERT_TRUE(global);
    // The full set of nine states is asserted before state 5 is looked up and dereferenced.
    ASSERT_EQ(global->States().size(), 9u);
    EXPECT_FALSE(global->FindState(5)->IsChanged);
}

TEST_F(SaveGameTest, FinishedGameLoadsTheEndingAndNoRoom) {
    world.controller().isGameFinished = true;
    world.controller().SaveGame();
    // Cleared again after the save, so the true expected after the load can only come from the
    // file.
    world.controller().isGameFinished = false;
    // Differs from the saved 3 on purpose. A finished game asks for the ending and leaves the
    // current room number alone, so 5 must still stand after the load.
    GlobalProperties::SetCurrentRoomNumber(5);
    ASSERT_TRUE(world.controller().LoadGame());
    EXPECT_TRUE(world.controller().isGameFinished);
    EXPECT_EQ(world.engine->scenes().pendingLoad(), "E1_Ending");
    EXPECT_EQ(GlobalProperties::CurrentRoomNumber(), 5);
}

TEST_F(SaveGameTest, AbsentFileReturnsFalseAndKeepsTheInventory) {
    inventory().AddItem("E1R1Knife");
    // No save has been written in this test, so the load finds no file and must return before it
    // touches the held items.
    EXPECT_FALSE(world.controller().LoadGame());
    EXPECT_EQ(HeldSerials(), (std::vector<std::string>{"E1R1Knife"}));
}

TEST_F(SaveGameTest, FailedLoadChangesNothing) {
    world.controller().SaveGame();
    SaveGame unknownRoom = SavedRecord();
    // This record is complete but names a room the load refuses, while the truncated bytes below
    // are just the first half of a good file. The two cover a failure in the contents and one in
    // the format.
    unknownRoom.RoomNumber = 12;
    std::vector<std::uint8_t> good = platform::ReadWholeFile(saveFile);
    std::vector<std::uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);

    // Inventory and room settings are changed after the save was made, so a load that applied part
    // of a file before giving up would show in one of them.
    inventory().AddItem("E1R1Knife");
    world.controller().SaveRoomSetting(RoomSetting(SharedString("R3"), {}));
    const auto roomsBefore = world.controller().RoomSettings();
    for (const auto& bytes : {truncated, WriteSaveGame(unknownRoom)}) {
        platform::WriteFileAtomically(saveFile, bytes);
        EXPECT_FALSE(world.controller().LoadGame());
        EXPECT_EQ(HeldSerials(), (std::vector<std::string>{"E1R1Knife"}));
        EXPECT_EQ(world.controller().RoomSettings(), roomsBefore);
        // A refused load must not have asked for a scene either, or the game would leave the room
        // with its old state.
        EXPECT_FALSE(world.engine->scenes().pendingLoad());
    }
}

TEST_F(SaveGameTest, AFailedSaveOrLoadLogsOneLineAndThrowsNothing) {
    const auto LinesSaying = [this](const std::string& text) {
        return std::count_if(world.log.begin(), world.log.end(), [&text](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    };
    EXPECT_FALSE(world.controller().LoadGame());
    EXPECT_EQ(LinesSaying("game not loaded"), 1);
    // Creates only the folder above the save folder, then puts a plain file at the save folder's
    // own path. The folder can't be created over it, so the save has to fail.
    fs::create_directories(saveFile.parent_path().parent_path());
    std::ofstream(saveFile.parent_path()) << "a file where the save folder belongs";
    EXPECT_NO_THROW(world.controller().SaveGame());
    EXPECT_EQ(LinesSaying("game not saved"), 1);
}

TEST_F(SaveGameTest, BlankFileNameTouchesNoFile) {
    // Spaces and a tab rather than an empty string: a name of nothing but white space counts as no
    // name.
    world.controller().saveFileName = "  \t";
    world.controller().SaveGame();
    // Checks the topmost folder, so a blank name must not even create directories.
    EXPECT_FALSE(fs::exists(world.dataDir / "Kelvanorrish"));
    EXPECT_FALSE(world.controller().LoadGame());
}

TEST_F(SaveGameTest, NewSaveReplacesALongerOldFileWhole) {
    world.controller().SaveGame();
    std::vector<std::uint8_t> longer = platform::ReadWholeFile(saveFile);
    // Pads a good save with 4096 extra bytes. A save that wrote over the old file in place would
    // leave this tail behind, and the size check below would fail.
    longer.resize(longer.size() + 4096, 0xAB);
    platform::WriteFileAtomically(saveFile, longer);

    world.agent().transform().SetPosition({6, -2, 0});
    world.controller().SaveGame();
    EXPECT_LT(fs::file_size(saveFile), longer.size());
    EXPECT_FLOAT_EQ(SavedRecord().AgentPostionX, 6);
    EXPECT_TRUE(world.controller().LoadGame());
}

TEST_F(SaveGameTest, LeftoverFileOfAnInterruptedSaveDoesNotHideTheOldOne) {
    world.controller().SaveGame();
    const auto folder = saveFile.parent_path();
    // Lies beside the real save and shares its name up to the added suffix. The load must go by
    // the exact name and still find the complete file.
    std::ofstream(folder / (saveFile.filename().string() + ".tmp-1-0"), std::ios::binary)
        << "half a save";
    EXPECT_TRUE(world.controller().LoadGame());
    EXPECT_EQ(world.engine->scenes().pendingLoad(), "E1_R3");
}

TEST_F(SaveGameTest, SavingShowsTheIconAndAnnouncesTheFile) {
    std::vector<std::string> saved;
    auto subscription = world.controller().GameSaved.Subscribe(
        [&saved](const std::string& path) { saved.push_back(path); });
    world.controller().SaveGame();
    EXPECT_EQ(GlobalProperties::SaveGameIcon()->transform().localScale, platform::Vec3::One());
    // Listeners are given a path under the device's storage root, although the file itself is
    // written below the world's data directory.
    EXPECT_EQ(saved,
              (std::vector<std::string>{"/storage/emulated/0/Kelvanorrish/Tarrowden/E1/SaveGame/"
                                        "Tarrowden_E1_SaveGame_AutoSave000.sg"}));
}

TEST_F(SaveGameTest, SaveGameActionAllowsPickupsAfterLoadingAGamePastRoomOne) {
    world.controller().SaveGame();
    SaveGame record = SavedRecord();
    for (const char* room : {"E1_R1", "E1_R3"}) {
        // Both scenes hold nothing but the action, so a change of the pickup flag after the load
        // comes from it and not from other room content.
        world.engine->scenes().Register(room, [](platform::Scene& scene) {
            scene.CreateObject("action").AddComponent<SaveGameAction>();
        });
    }
    const struct {
        int room;
        bool allowed;
    } cases[] = {{1, false}, {3, true}};
    for (const auto& c : cases) {
        // Cleared before each load: in room 1 it must stay false, and the true in room 3 can't be
        // left over from earlier.
        GlobalProperties::SetAllowPickup(false);
        record.RoomNumber = c.room;
        WriteSave(record);
        ASSERT_TRUE(world.controller().LoadGame());
        world.Frames(2);
        EXPECT_EQ(GlobalProperties::AllowPickup(), c.allowed) << c.room;
    }
}

TEST_F(SaveGameTest, ASavedPlaceNoRoomHasLoadsThePlayerAtTheRoomsEntranceWithOneLogLine) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    constexpr float kMax = std::numeric_limits<float>::max();
    // Places a file can hold but no room contains. Testing for finite numbers alone would not be
    // enough: the largest float and a y of 1e6 are finite, yet far outside the room.
    const struct {
        float x;
        float y;
    } cases[] = {{kNaN, -2}, {4, kNaN},      {kInfinity, -2}, {4, -kInfinity},
                 {kMax, -2}, {-kMax, -kMax}, {4, 1e6f}};
    world.agent().transform().SetPosition({4, -2, 0});
    world.controller().SaveGame();
    const SaveGame good = SavedRecord();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.y));
        SaveGame record = good;
        record.AgentPostionX = c.x;
        record.AgentPostionY = c.y;
        WriteSave(record);
        world.log.clear();
        world.agent().transform().SetPosition({2, -2, 0});
        // The load still succeeds. Only the saved place is dropped: the entry position stays
        // unset, and the room puts the player at its entrance.
        ASSERT_TRUE(world.controller().LoadGame());
        EXPECT_FALSE(GlobalProperties::EntryRoomPosition().has_value());
        ASSERT_EQ(world.log.size(), 1u);
        EXPECT_TRUE(world.log[0].starts_with("game loaded with the player at the room's entrance"))
            << world.log[0];
        world.Frames(2);
        const platform::Vec3 at = world.agent().transform().position();
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
        // The file still holds the bad record here. If a NaN or infinity had reached the player,
        // this save would be refused and the checks below would read the bad value back.
        world.controller().SaveGame();
        EXPECT_TRUE(std::isfinite(SavedRecord().AgentPostionX));
        EXPECT_TRUE(std::isfinite(SavedRecord().AgentPostionY));
    }
}

TEST_F(SaveGameTest, APlayerAtAPlaceNoRoomHasIsNotSavedOverTheLastGoodSave) {
    world.controller().SaveGame();
    // Taken while the player stands at a valid place, so the refused save can be shown to leave
    // the old file unchanged byte for byte.
    const std::vector<std::uint8_t> before = platform::ReadWholeFile(saveFile);
    world.log.clear();
    world.agent().transform().SetPosition({std::numeric_limits<float>::quiet_NaN(), -2, 0});
    world.controller().SaveGame();
    ASSERT_EQ(world.log.size(), 1u);
    EXPECT_TRUE(world.log[0].starts_with("game not saved: the player stands at (nan, -2)"))
        << world.log[0];
    EXPECT_EQ(platform::ReadWholeFile(saveFile), before);
}

TEST_F(SaveGameTest, UnknownAndRepeatedSavedItemsAreLeftOutWithOneLogLineNamingThem) {
    world.controller().SaveGame();
    SaveGame record = SavedRecord();
    // Of the four serials the first crowbar stays, the unknown item and the second crowbar go, and
    // the tool box follows, so two items remain in their saved order.
    record.InventoryItemSerials =
        SaveGame::SerialList{SharedString("E1R1Crowbar"), SharedString("NoSuchItem"),
                             SharedString("E1R1Crowbar"), SharedString("E1R3ToolBox")};
    WriteSave(record);
    world.log.clear();
    ASSERT_TRUE(world.controller().LoadGame());
    EXPECT_EQ(HeldSerials(), (std::vector<std::string>{"E1R1Crowbar", "E1R3ToolBox"}));
    // Both reasons share a single line, the unknown serials before the repeated ones.
    ASSERT_EQ(world.log.size(), 1u);
    EXPECT_EQ(world.log[0], "game loaded without some saved items: unknown \"NoSuchItem\"; "
                            "repeated \"E1R1Crowbar\"");
}
