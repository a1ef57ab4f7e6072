/*
 * Checks that a small stream whose full JSON form would be huge is refused before much memory is
 * spent, and that this limit does not hit the reference saves. The amplified records come from a
 * shared generator, which also has to match the seed file kept for fuzzing.
 */
#include "SaveBytes.h"
#include "save/NrbfReader.h"
#include "save/NrbfWriter.h"
#include "support/AmplifiedSaves.h"
#include "support/Bounds.h"
#include "support/SaveFixtures.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

// Well above what reading a stream of a few hundred kilobytes takes, far below a written-out
// amplified record.
constexpr long kMemoryBound = 32 << 20;

} // namespace

TEST(ExpandedSize, ASmallStreamReferringToOnePartManyTimesIsRefusedWithinASmallMemoryBound) {
    for (const auto& [what, save] : amplified_saves::Cases()) {
        SCOPED_TRACE(what);
        const std::vector<std::uint8_t> stream = WriteSaveGame(save);
        EXPECT_LT(stream.size(), 400'000u);
        std::string refusal;
        // The stream is written beforehand, so the measured growth covers the reading and not the
        // building of the input.
        const long growth = PeakMemoryGrowth([&] { refusal = save_bytes::Refusal(stream); });
        EXPECT_NE(refusal.find("written out in full"), std::string::npos) << refusal;
        EXPECT_LT(growth, kMemoryBound);
    }
}

TEST(ExpandedSize, EveryReferenceSaveStillReads) {
    // Without this check an empty fixture folder would let the loop pass having compared nothing.
    ASSERT_FALSE(save_fixtures::Names().empty());
    for (const std::string& name : save_fixtures::Names()) {
        EXPECT_EQ(save_bytes::Json(save_fixtures::Stream(name)), save_fixtures::Sidecar(name))
            << name;
    }
}

TEST(ExpandedSize, TheFuzzSeedIsTheAmplifiedStream) {
    const auto path = std::filesystem::path(TARROWDEN_FIXTURES_DIR) / "fuzz" / "amplified_room.sg";
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "cannot read " << path;
    const std::vector<std::uint8_t> seed(std::istreambuf_iterator<char>(in), {});
    // Ties the stored file to the generator: a change to either one alone fails here.
    EXPECT_EQ(seed, amplified_saves::SeedStream());
    EXPECT_NE(save_bytes::Refusal(seed).find("written out in full"), std::string::npos);
}
