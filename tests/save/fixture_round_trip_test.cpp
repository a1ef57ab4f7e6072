#include "SaveBytes.h"
#include "save/NrbfReader.h"
#include "save/NrbfWriter.h"
#include "save/SaveGameJson.h"
#include "support/SaveFixtures.h"

#include <gtest/gtest.h>

using save_bytes::Parse;
using save_bytes::Read;

namespace {

class EveryFixture : public testing::TestWithParam<std::string> {};

} // namespace

TEST(SaveGameFixtures, AreAllPresent) {
    EXPECT_EQ(save_fixtures::Names().size(), 8u)
        << "reference saves expected in " << save_fixtures::Folder();
}

TEST_P(EveryFixture, DecodesToItsSidecarByteForByte) {
    EXPECT_EQ(ToCanonicalJson(Read(save_fixtures::Stream(GetParam()))),
              save_fixtures::Sidecar(GetParam()));
}

TEST_P(EveryFixture, SidecarWrittenAndReadBackGivesTheSidecar) {
    const std::string sidecar = save_fixtures::Sidecar(GetParam());
    EXPECT_EQ(ToCanonicalJson(Read(WriteSaveGame(Parse(sidecar)))), sidecar);
}

// Reading keeps the graph, shared strings included, so writing it again gives the reference
// writer's bytes wherever the record decides them: not the _version of a list that also had
// elements removed (g1), nor the capacity of a list that did not grow one element at a time (e1).
TEST_P(EveryFixture, RewrittenGivesTheReferenceBytesWhereTheRecordDecidesThem) {
    const std::vector<std::uint8_t> original = save_fixtures::Stream(GetParam());
    const std::vector<std::uint8_t> rewritten = WriteSaveGame(Read(original));
    if (GetParam() == "e1_capacity_over_count") {
        EXPECT_EQ(ToCanonicalJson(Read(rewritten)), save_fixtures::Sidecar(GetParam()));
        return;
    }
    std::vector<std::uint8_t> expected = original;
    if (GetParam() == "g1_utf8_strings") {
        constexpr std::size_t kSerialListVersion = 0x4D6;
        ASSERT_EQ(expected[kSerialListVersion], 9);
        expected[kSerialListVersion] = 6;
    }
    EXPECT_EQ(rewritten, expected);
}

INSTANTIATE_TEST_SUITE_P(SaveGameFixtures, EveryFixture, testing::ValuesIn(save_fixtures::Names()),
                         [](const auto& info) { return info.param; });
