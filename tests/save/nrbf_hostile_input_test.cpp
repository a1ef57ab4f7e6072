/*
 * Feeds the reader cut, flipped, forged and foreign streams and expects a refusal that names the
 * trouble, or, for flips, possibly a record that still round-trips. Most forged cases start from
 * the mid-game save and change one byte pattern through Replace, which insists on a single match,
 * so a changed fixture shows up as a failed edit. Others are built record by record with
 * StreamBuilder.
 */
#include "SaveBytes.h"
#include "save/NrbfReader.h"
#include "save/NrbfWriter.h"
#include "save/SaveGameJson.h"
#include "support/SaveFixtures.h"

#include <gtest/gtest.h>

using namespace save_bytes;

namespace {

// Ids of the mid-game save: 1 the root, 5 the room list, 6 the serial list, 8 the destination
// node, 9 and 10 their arrays, 11 to 13 the rooms, 0x21 the global state 4, 0x2B its values.
Bytes MidGame() {
    return save_fixtures::Stream("b_mid_game_room3");
}

// One edit of the mid-game stream. The pattern must occur there exactly once, and refusal is a
// fragment that the reader's message has to contain.
struct Patch {
    const char* what;
    Bytes pattern;
    Bytes replacement;
    const char* refusal;
};

} // namespace

TEST(NrbfHostileInput, EveryTruncationOfEveryFixtureIsRefused) {
    for (const std::string& name : save_fixtures::Names()) {
        const Bytes bytes = save_fixtures::Stream(name);
        // Sizes run from zero to one byte short of the whole, so even a stream lacking just its
        // last byte has to be refused.
        for (std::size_t size = 0; size < bytes.size(); ++size) {
            const Bytes prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
            EXPECT_TRUE(std::holds_alternative<std::string>(ReadSaveGame(prefix)))
                << name << " cut to " << size;
        }
    }
}

// A flip either is refused or gives a record that survives writing and reading unchanged. One
// test per fixture, so the fixtures' flips run side by side.
class SingleByteFlips : public ::testing::TestWithParam<std::string> {};

TEST_P(SingleByteFlips, AreReadSoundlyOrRefused) {
    const std::string& name = GetParam();
    const Bytes original = save_fixtures::Stream(name);
    std::size_t refused = 0;
    for (std::size_t at = 0; at < original.size(); ++at) {
        // Each position gets one flip, with the mask chosen by its index: byte 0 has its lowest
        // bit flipped, byte 1 its highest, byte 2 all eight, and byte 3 starts over.
        constexpr std::uint8_t kMasks[] = {0x01, 0x80, 0xFF};
        Bytes bytes = original;
        bytes[at] ^= kMasks[at % 3];
        const auto result = ReadSaveGame(bytes);
        if (const auto* save = std::get_if<SaveGame>(&result)) {
            // Json reports a failure if the rewritten stream is refused, so an accepted flip has
            // to give a record the writer can express and the reader takes back.
            ASSERT_EQ(Json(WriteSaveGame(*save)), ToCanonicalJson(*save))
                << name << " flipped at " << at;
        } else {
            ++refused;
        }
    }
    // Guards against a reader that accepts nearly anything: more than half of the flips have to be
    // refused.
    EXPECT_GT(refused, original.size() / 2) << name;
}

INSTANTIATE_TEST_SUITE_P(EveryFixture, SingleByteFlips, ::testing::ValuesIn(save_fixtures::Names()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // fixture file names have to keep to these.
                             return info.param;
                         });

TEST(NrbfHostileInput, HostileLengthsAndIdsAreRefused) {
    // Two cases with their numbers: the prefix FF FF FF FF 07 carries four groups of seven set
    // bits and three more, a length of 2^31 - 1, far past the end of the stream. The serial array
    // has four slots, two of them filled, so a null run of 2 fits exactly and a run of 3 goes past
    // the end. The last three edits make well-formed references that lead to an object of the
    // wrong kind, the list, the save or the state itself.
    const Patch patches[] = {
        {"a string longer than the stream", StreamBuilder().U8(6).I32(3).U8(0x21).bytes,
         StreamBuilder().U8(6).I32(3).Append({0xFF, 0xFF, 0xFF, 0xFF, 0x07}).bytes, "truncated"},
        {"a six-byte length prefix", StreamBuilder().U8(6).I32(3).U8(0x21).bytes,
         StreamBuilder().U8(6).I32(3).Append({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}).bytes,
         "length prefix"},
        {"a member count past the stream", StreamBuilder().Text("SaveGame").I32(11).bytes,
         StreamBuilder().Text("SaveGame").I32(0x7FFFFFFF).bytes, "member count"},
        {"a list size past the stream's budget", StreamBuilder().U8(9).I32(10).I32(2).I32(2).bytes,
         StreamBuilder().U8(9).I32(10).I32(0x7FFFFFF0).I32(2).bytes, "outside its array"},
        {"a null run past its array", {0x0D, 0x02, 0x05}, {0x0D, 0x03, 0x05}, "past the end"},
        {"a ClassWithId naming no class", StreamBuilder().U8(1).I32(12).I32(11).bytes,
         StreamBuilder().U8(1).I32(12).I32(99).bytes, "ClassWithId"},
        {"a reference to a missing object", Tagged(9, 5), Tagged(9, 99), "missing object"},
        {"an id used twice", Tagged(6, 8), Tagged(6, 7), "used twice"},
        {"a negative array length", StreamBuilder().U8(0x11).I32(10).I32(4).bytes,
         StreamBuilder().U8(0x11).I32(10).I32(-4).bytes, "negative array length"},
        {"a Boolean byte of 2", StreamBuilder().U8(0x08).U8(0x01).U8(0x00).bytes,
         StreamBuilder().U8(0x08).U8(0x01).U8(0x02).bytes, "Boolean"},
        {"a stream of version 2.0", StreamBuilder().I32(-1).I32(1).I32(0).bytes,
         StreamBuilder().I32(-1).I32(2).I32(0).bytes, "version"},
        {"a list's array that is the list itself", Tagged(9, 9), Tagged(9, 5), "wrong type"},
        {"a room that is the save itself", Tagged(9, 11), Tagged(9, 1), "RoomSetting"},
        {"a state whose values are the state itself", Tagged(9, 0x2B), Tagged(9, 0x21),
         "list of System.Object"},
    };
    for (const Patch& patch : patches) {
        // A fresh copy for each patch keeps one edit from hiding or causing the refusal of the
        // next.
        Bytes bytes = MidGame();
        Replace(bytes, patch.pattern, patch.replacement);
        EXPECT_NE(Refusal(bytes).find(patch.refusal), std::string::npos) << patch.what;
    }
}

TEST(NrbfHostileInput, AHugeCapacityCostsNothingButAHugeCountIsRefused) {
    Bytes bytes = MidGame();
    // The serial array grows to 2^31 - 1 slots, all but two in one null run.
    Replace(bytes, StreamBuilder().U8(0x11).I32(10).I32(4).bytes,
            StreamBuilder().U8(0x11).I32(10).I32(0x7FFFFFFF).bytes);
    // The short null record 0x0D has a one-byte count, so this run needs 0x0E with a 32-bit one.
    // The two strings and 0x7FFFFFFD nulls fill the 0x7FFFFFFF slots exactly.
    Replace(bytes, {0x0D, 0x02, 0x05}, StreamBuilder().U8(0x0E).I32(0x7FFFFFFD).U8(0x05).bytes);
    EXPECT_EQ(Json(bytes), save_fixtures::Sidecar("b_mid_game_room3"));
    // The enlarged array now has room for this count, so the check against the array's length no
    // longer catches it and the one against the stream's size has to.
    Replace(bytes, StreamBuilder().U8(9).I32(10).I32(2).I32(2).bytes,
            StreamBuilder().U8(9).I32(10).I32(0x7FFFFFF0).I32(2).bytes);
    EXPECT_NE(Refusal(bytes).find("more elements than the stream has bytes"), std::string::npos);
}

TEST(NrbfHostileInput, DeeplyNestedRecordsAreRefusedWithoutExhaustingTheStack) {
    StreamBuilder s;
    s.U8(0).I32(1).I32(-1).I32(1).I32(0).U8(12).I32(2).Text("L");
    constexpr int kDepth = 100000;
    for (int i = 0; i < kDepth; ++i) {
        // Each record defines a class with one member of type Object, whose value is the next
        // record, so every turn goes one level deeper. A reader that recursed without a limit
        // would use stack for all 100000.
        s.U8(5).I32(i + 1).Text("Box").I32(1).Text("inner").U8(2).I32(2);
    }
    // A null closes the innermost member and MessageEnd the stream, so the input does not end
    // early and depth is what gets it refused.
    s.U8(10).U8(11);
    EXPECT_NE(Refusal(s.bytes).find("nested too deep"), std::string::npos);
}

// The last three streams share a valid header naming object 1 as the root. Alone it ends where a
// record is due. With MessageEnd the records end properly but the root was never defined. Type 21
// is a record the reader does not take.
TEST(NrbfHostileInput, ForeignStreamsAreRefused) {
    const std::string json = save_fixtures::Sidecar("a_fresh_game");
    const struct {
        const char* what;
        Bytes bytes;
        const char* refusal;
    } streams[] = {
        {"nothing", {}, "truncated"},
        {"the JSON form", Bytes(json.begin(), json.end()), "not an MS-NRBF stream"},
        {"a PNG header", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, "not an MS-NRBF stream"},
        {"a header alone", StreamBuilder().U8(0).I32(1).I32(-1).I32(1).I32(0).bytes, "truncated"},
        {"a header and MessageEnd", StreamBuilder().U8(0).I32(1).I32(-1).I32(1).I32(0).U8(11).bytes,
         "missing object 1"},
        {"a method call record", StreamBuilder().U8(0).I32(1).I32(-1).I32(1).I32(0).U8(21).bytes,
         "unexpected record type 21"},
    };
    for (const auto& stream : streams) {
        EXPECT_NE(Refusal(stream.bytes).find(stream.refusal), std::string::npos) << stream.what;
    }
}

TEST(NrbfHostileInput, AnotherClassAsTheRootIsRefused) {
    Bytes bytes = MidGame();
    // The length byte is part of the pattern, which keeps it from matching the same letters inside
    // a longer string. The new name is equally long, so the rest of the stream stays in step.
    Replace(bytes, StreamBuilder().Text("SaveGame").bytes, StreamBuilder().Text("SaveGamf").bytes);
    EXPECT_NE(Refusal(bytes).find("expected a SaveGame object, found 'SaveGamf'"),
              std::string::npos);
}
