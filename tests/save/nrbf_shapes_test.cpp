/*
 * Builds small records in memory, writes them, and checks both the bytes produced and the record
 * read back, for shapes such as null runs, shared objects and odd floats. Where the writer would
 * not produce a layout, the test edits its output or assembles the stream by hand. Byte patterns
 * are counted, not located, so the tests mostly do not depend on offsets, though some rely on the
 * ids the writer hands out.
 */
#include "SaveBytes.h"
#include "save/NrbfFormat.h"
#include "save/NrbfWriter.h"
#include "save/SaveGameJson.h"
#include "save/SaveSchema.h"
#include "support/SaveFixtures.h"

#include <algorithm>
#include <bit>
#include <gtest/gtest.h>

using namespace save_bytes;

namespace {

// A minimal record for tests to extend. The room list, the serial list and both node names keep
// their defaults.
SaveGame SmallSave() {
    SaveGame save;
    save.DateTime = {638448932967890000, SaveDateTime::Kind::Local};
    save.Name = "Tarrowden_E1_SaveGame_AutoSave000";
    save.RoomNumber = 3;
    save.AgentPostionX = 7.05f;
    save.AgentPostionY = -1.3f;
    save.AgentDirection = SaveGame::Direction::Right;
    return save;
}

// Passing nullopt gives a room whose state list is null, which is distinct from an empty list.
std::shared_ptr<RoomSetting> Room(const char* name, std::optional<RoomSetting::StateList> states) {
    auto room = std::make_shared<RoomSetting>();
    room->RoomName = name;
    room->_states = std::move(states);
    return room;
}

std::shared_ptr<RoomState> State(std::int32_t id, std::optional<RoomState::ValueList> values = {}) {
    auto state = std::make_shared<RoomState>();
    state->Id = id;
    state->_values = std::move(values);
    return state;
}

// Moves on by one byte after a match, so overlapping occurrences count too.
std::size_t Count(const Bytes& bytes, const Bytes& pattern) {
    std::size_t count = 0;
    for (auto at = bytes.begin();
         (at = std::search(at, bytes.end(), pattern.begin(), pattern.end())) != bytes.end(); ++at) {
        ++count;
    }
    return count;
}

// Writing and reading back gives the same canonical form.
void ExpectRoundTrip(const SaveGame& save) {
    EXPECT_EQ(Json(WriteSaveGame(save)), ToCanonicalJson(save));
}

} // namespace

TEST(NrbfReader, ReadsNullRunsOnBothSidesOfTheShortAndLongRecordBoundary) {
    SaveGame save = SmallSave();
    save.InventoryItemSerials.emplace();
    // 255 is the largest count the one-byte field of record 0x0D can hold, so 256 is the first run
    // that needs 0x0E with its 32-bit count.
    for (const int run : {254, 255, 256, 257}) {
        // A string ahead of each run keeps neighbouring runs from merging into one.
        save.InventoryItemSerials->push_back("E1R1Crowbar");
        save.InventoryItemSerials->insert(save.InventoryItemSerials->end(), run, SharedString());
    }
    // Ends the run of 257, which would otherwise join the unused slots that follow the last
    // element in the array.
    save.InventoryItemSerials->push_back("E1R3ToolBox");
    const Bytes bytes = WriteSaveGame(save);
    EXPECT_EQ(Count(bytes, {0x0D, 254}), 1u);
    EXPECT_EQ(Count(bytes, {0x0D, 255}), 1u);
    EXPECT_EQ(Count(bytes, Tagged(0x0E, 256)), 1u);
    EXPECT_EQ(Count(bytes, Tagged(0x0E, 257)), 1u);
    ExpectRoundTrip(save);
}

TEST(NrbfReader, ReadsANullRunThatStartsInsideTheCountAndGoesPastIt) {
    SaveGame save = SmallSave();
    save.InventoryItemSerials = SaveGame::SerialList{"E1R1Crowbar", {}};
    const Bytes bytes = WriteSaveGame(save);
    // Two elements sit in an array of four slots, so the null at index 1 and the unused slots 2
    // and 3 form one run of three. The 0x0B after it is MessageEnd.
    EXPECT_EQ(Count(bytes, {0x0D, 3, 0x0B}), 1u);
    const SaveGame read = Read(bytes);
    // The nulls past the count must not turn into elements.
    ASSERT_EQ(read.InventoryItemSerials->size(), 2u);
    EXPECT_TRUE((*read.InventoryItemSerials)[1].IsNull());
}

TEST(NrbfReader, ReadsStringsWithThreeByteLengthPrefixes) {
    SaveGame save = SmallSave();
    // The four Persian letters take two bytes each in UTF-8, giving 20008 bytes. Two prefix bytes
    // reach only 16383, so a third is needed.
    const std::string name = std::string(20000, 'x') + "کلید";
    save.Name = name;
    const Bytes bytes = WriteSaveGame(save);
    // The prefix decodes as 0x28 + (0x1C << 7) + (1 << 14) = 40 + 3584 + 16384 = 20008.
    EXPECT_EQ(Count(bytes, {0xA8, 0x9C, 0x01, 'x'}), 1u); // 20008 bytes
    EXPECT_EQ(Read(bytes).Name, name);
}

TEST(NrbfReader, ReadsEmptyListsSharingOneEmptyArray) {
    SaveGame save = SmallSave();
    save.RoomSettings = {Room("R1", RoomSetting::StateList{}),
                         Room("R2", RoomSetting::StateList{})};
    const Bytes bytes = WriteSaveGame(save);
    StreamBuilder emptyStateArray;
    // Matches an array record from just after its id: one dimension, length 0, elements of a
    // class, and the class name. Leaving out the id lets the pattern find such an array under any
    // id, so a count of one shows that both lists refer to it.
    emptyStateArray.I32(1).I32(0).U8(4).Text("RoomState");
    EXPECT_EQ(Count(bytes, emptyStateArray.bytes), 1u);
    const SaveGame read = Read(bytes);
    EXPECT_TRUE((*read.RoomSettings)[0]->_states->empty());
    EXPECT_TRUE((*read.RoomSettings)[1]->_states->empty());
}

TEST(NrbfReader, ReadsTwoListsSharingOneArrayAsTheSameStates) {
    SaveGame save = SmallSave();
    save.RoomSettings = {Room("R1", RoomSetting::StateList{State(1)}),
                         Room("R2", RoomSetting::StateList{State(2)})};
    Bytes bytes = WriteSaveGame(save);
    // Ids: 5 the room list, 6 its array, 7 and 8 the rooms, 10 and 12 their lists, 13 and 14
    // the lists' arrays; the second list is pointed at the first one's array.
    Replace(bytes, Tagged(9, 14), Tagged(9, 13));
    const SaveGame read = Read(bytes);
    const auto& rooms = *read.RoomSettings;
    ASSERT_EQ(rooms[1]->States().size(), 1u);
    // Compares pointers, so it passes only if both rooms hold the same state object and not equal
    // copies.
    EXPECT_EQ(rooms[1]->States()[0], rooms[0]->States()[0]);
    EXPECT_EQ(rooms[1]->States()[0]->Id, 1);
}

TEST(NrbfReader, KeepsNullAndEmptyStatesAndValuesApart) {
    SaveGame save = SmallSave();
    // Covers a null next to an empty at each level: no state list, an empty one, a null room, a
    // null state, no value list, an empty one, and an unset value beside a number.
    save.RoomSettings = {
        Room("R1", std::nullopt), Room("R2", RoomSetting::StateList{}), nullptr,
        Room("R3", RoomSetting::StateList{State(1), State(2, RoomState::ValueList{}), nullptr,
                                          State(4, RoomState::ValueList{{}, std::int32_t{5}})})};
    const std::string json = ToCanonicalJson(save);
    for (const char* shown :
         {"\"States\": null", "\"States\": []", "\"Values\": null", "\"Values\": []"}) {
        EXPECT_NE(json.find(shown), std::string::npos) << shown;
    }
    ExpectRoundTrip(save);
}

TEST(NrbfReader, KeepsTheExactBitsOfUnusualPositions) {
    const struct {
        std::uint32_t bits;
        const char* shown;
    } cases[] = {
        {0x7FC00000, "NaN"},
        {0xFFC00001, "NaN"},
        {0x7F800000, "Infinity"},
        {0xFF800000, "-Infinity"},
        {0x80000000, "-0"},
        {0x00000001, "1.40129846e-45"},
        {0x007FFFFF, "1.17549421e-38"},
        {0xC1460000, "-12.375"},
    };
    for (const auto& c : cases) {
        SaveGame save = SmallSave();
        // Bits are compared instead of floats because NaN differs from itself and -0 equals 0. The
        // two NaN cases show the same text but differ in sign and payload, which must survive.
        save.AgentPostionY = std::bit_cast<float>(c.bits);
        const SaveGame read = Read(WriteSaveGame(save));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read.AgentPostionY), c.bits) << c.shown;
        EXPECT_NE(ToCanonicalJson(read).find("\"AgentPostionY\": \"" + std::string(c.shown) + "\""),
                  std::string::npos)
            << c.shown;
    }
}

TEST(NrbfReader, TakesTheRepeatedHourKindAsLocalTime) {
    SaveGame save = SmallSave();
    // The kind shares one 64-bit field with the ticks and takes its top two bits. Kind 3 sets
    // both, and together with the largest tick count this shows that neither part spills into the
    // other.
    save.DateTime = {SaveDateTime::kMaxTicks, SaveDateTime::Kind::LocalAmbiguousHour};
    const SaveGame read = Read(WriteSaveGame(save));
    EXPECT_TRUE(read.DateTime.IsLocal());
    EXPECT_EQ(read.DateTime.ticks, SaveDateTime::kMaxTicks);
    EXPECT_NE(ToCanonicalJson(read).find("\"kind\": 3"), std::string::npos);
}

TEST(NrbfReader, RefusesTicksPastTheLastDate) {
    SaveGame save = SmallSave();
    // One tick above the value the previous test accepts. The writer lets it through, so the
    // refusal comes from reading.
    save.DateTime = {SaveDateTime::kMaxTicks + 1, SaveDateTime::Kind::Local};
    EXPECT_NE(Refusal(WriteSaveGame(save)).find("DateTime"), std::string::npos);
}

TEST(NrbfWriter, WritesASharedStringOnceAndReferencesIt) {
    SaveGame save = SmallSave();
    const SharedString crowbar("E1R1Crowbar");
    // The first two elements are one string object and the third is another with the same text.
    // Sharing goes by object, not by content, so the text is written twice, not once or three
    // times.
    save.InventoryItemSerials = SaveGame::SerialList{crowbar, crowbar, "E1R1Crowbar"};
    save.AgentOriginNode = "Node (3)";
    save.AgentDestinationNode = save.AgentOriginNode;
    const Bytes bytes = WriteSaveGame(save);
    EXPECT_EQ(Count(bytes, StreamBuilder().Text("E1R1Crowbar").bytes), 2u);
    EXPECT_EQ(Count(bytes, StreamBuilder().Text("Node (3)").bytes), 1u);
    const SaveGame read = Read(bytes);
    const auto& serials = *read.InventoryItemSerials;
    EXPECT_TRUE(serials[0].SameObject(serials[1]));
    EXPECT_FALSE(serials[0].SameObject(serials[2]));
    EXPECT_EQ(serials[2], "E1R1Crowbar");
    EXPECT_TRUE(read.AgentOriginNode.SameObject(read.AgentDestinationNode));
}

// A stream in an order the reference writer does not use: the root has id 40, arrays come
// before their lists, ids fall, the origin node refers back to the name, and the library and
// list names come from another build.
Bytes ForeignOrderStream(const std::string& library, const std::string& stringList) {
    StreamBuilder s;
    // The header names 40 as the root id, followed by a header id of -1 and format version 1.0.
    s.U8(0).I32(40).I32(-1).I32(1).I32(0);
    s.U8(12).I32(7).Text(library);
    s.U8(5).I32(40).Text("SaveGame").I32(11);
    for (const save_schema::MemberWire& member : save_schema::kSaveGame.Wires()) {
        s.Text(std::string(member.name));
    }
    // One type code for each of the eleven members: 0 is a primitive, 1 a string, 3 a system class
    // and 4 a class from a library. Details follow in the same order for the codes that need them,
    // and strings have none: 13 is DateTime, 8 Int32, 11 Single and 1 Boolean. The closing 7 is
    // the id of the library that owns SaveGame.
    s.Append({0, 1, 0, 0, 0, 4, 3, 3, 1, 1, 0});
    s.Append({13, 8, 11, 11}).Text("GlobalProperties+Direction").I32(7);
    s.Text(std::string(nrbf::kRoomSettingList)).Text(stringList).U8(1).I32(7);
    // Member values start here, in the order of the names above. The top two bits hold kind 2,
    // local time, and the rest the ticks.
    s.I64(638448932967890000 | (std::int64_t{2} << 62));
    s.U8(6).I32(30).Text("Tarrowden_E1_SaveGame_AutoSave000");
    s.I32(4).F32(-12.375f).F32(0.5f);
    // The enum is an object written in place, with a negative id and a single Int32 member. The 2
    // that follows is its value, read back as Direction::Both.
    s.U8(5).I32(-50).Text("GlobalProperties+Direction").I32(1).Text("value__").U8(0).U8(8).I32(7);
    s.I32(2);
    // In order: a null room list, a reference to list 20, which is defined only later, a reference
    // back to the name string 30, a null destination and a Boolean true.
    s.U8(10).U8(9).I32(20).U8(9).I32(30).U8(10).U8(1);
    // The array has two slots but its list counts one, so the trailing null must not appear in the
    // result.
    s.U8(17).I32(10).I32(2).U8(6).I32(5).Text("E1R4GasCan").U8(10);
    s.U8(4).I32(20).Text(stringList).I32(3).Text("_items").Text("_size").Text("_version");
    s.Append({6, 0, 0, 8, 8}).U8(9).I32(10).I32(1).I32(77);
    s.U8(11);
    return s.bytes;
}

TEST(NrbfReader, ReadsIdsInAnyOrderAndNamesFromAnotherBuild) {
    const struct {
        const char* library;
        const char* stringList;
    } builds[] = {
        {"Tarrowden.E1, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null",
         "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, "
         "Culture=neutral, PublicKeyToken=b77a5c561934e089]]"},
        {"Tarrowden.E1, Version=2.3.0.0, Culture=neutral, PublicKeyToken=null",
         "System.Collections.Generic.List`1[[System.String, System.Private.CoreLib, "
         "Version=8.0.0.0, Culture=neutral, PublicKeyToken=7cec85d7bea7798e]]"},
        {"Assembly-CSharp", "System.Collections.Generic.List`1[[System.String]]"},
    };
    for (const auto& build : builds) {
        const SaveGame read = Read(ForeignOrderStream(build.library, build.stringList));
        EXPECT_EQ(read.RoomNumber, 4) << build.library;
        EXPECT_EQ(read.AgentDirection, SaveGame::Direction::Both);
        // Holds only if the reference to id 30 resolved to the very string object read as the
        // name.
        EXPECT_TRUE(read.AgentOriginNode.SameObject(read.Name));
        ASSERT_TRUE(read.InventoryItemSerials.has_value());
        ASSERT_EQ(read.InventoryItemSerials->size(), 1u);
        EXPECT_EQ((*read.InventoryItemSerials)[0], "E1R4GasCan");
    }
}

TEST(NrbfReader, StopsAtMessageEndSoAShorterSaveOverALongerFileReads) {
    const Bytes shorter = save_fixtures::Stream("a_fresh_game");
    Bytes file = save_fixtures::Stream("d_finished_game");
    // Also keeps the copy below from running past the end of the longer file.
    ASSERT_GT(file.size(), shorter.size());
    // The tail of the longer save remains after the shorter one's MessageEnd, and the reader must
    // neither read it nor refuse the file for it.
    std::copy(shorter.begin(), shorter.end(), file.begin());
    EXPECT_EQ(Json(file), save_fixtures::Sidecar("a_fresh_game"));
}
