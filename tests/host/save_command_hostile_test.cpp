/*
 * Runs the save commands on input built to exhaust memory, overflow a number or block a read, and
 * expects a one-line refusal with exit code 1. Each command runs under a time limit, and an empty
 * result means that it did not finish in time. The write test also checks the files left in the
 * folder, and the amplified saves are measured for memory growth.
 */
#include "host/headless/CommandLine.h"
#include "save/NrbfWriter.h"
#include "support/AmplifiedSaves.h"
#include "support/Bounds.h"
#include "support/CommandRuns.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Replaces the whole file. The view carries its length, so NUL bytes in a save are written too.
void WriteBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Contents(const fs::path& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

} // namespace

// A refused write must leave the old file byte for byte as it was, so the target is filled with
// known text before each case.
TEST(SaveCommand, WriteRefusesANumberTooLargeForADoubleInOneLineAndLeavesTheTargetAlone) {
    const TempDir dir;
    const fs::path target = dir.path / "save.sg";
    const std::string old = "the old save";
    // The largest double is about 1.8e308. The third case passes it without an exponent, as a 1
    // followed by 100,000 zeros.
    const std::string cases[] = {
        R"({"RoomNumber": 1e400})",
        R"({"RoomNumber": -1e400})",
        R"({"RoomNumber": 1)" + std::string(100'000, '0') + "}",
    };
    for (const std::string& json : cases) {
        WriteBytes(target, old);
        WriteBytes(dir.path / "save.json", json);
        const auto written = TarrowdenWithin(std::chrono::seconds(10),
                                             {"save", "write", dir.path / "save.json", target});
        // Must be fatal, as the lines below dereference the optional.
        ASSERT_TRUE(written.has_value());
        EXPECT_EQ(written->code, 1);
        EXPECT_EQ(written->err, "tarrowden save write: \"" + (dir.path / "save.json").string() +
                                    "\": not JSON: a number too large for a double\n");
        EXPECT_EQ(Contents(target), old);
        // Only save.json and save.sg may remain, so a temporary file left behind would make the
        // count 3.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), {}), 2);
    }
}

// The refusal has to come before the record is expanded in memory, which is why peak growth is
// measured as well as the message.
TEST(SaveCommand, ShowRefusesAnAmplifiedSaveWithinASmallMemoryBound) {
    const TempDir dir;
    for (const auto& [what, save] : amplified_saves::Cases()) {
        SCOPED_TRACE(what);
        const std::vector<std::uint8_t> stream = WriteSaveGame(save);
        const fs::path file = dir.path / "amplified.sg";
        WriteBytes(file, {reinterpret_cast<const char*>(stream.data()), stream.size()});
        // Declared outside the lambda so that the outcome survives the measurement.
        std::optional<CommandOutcome> shown;
        const long growth = PeakMemoryGrowth([&] {
            shown = TarrowdenWithin(std::chrono::seconds(10), {"save", "show", file});
        });
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(shown->code, 1);
        EXPECT_EQ(shown->out, "");
        EXPECT_NE(shown->err.find("written out in full"), std::string::npos) << shown->err;
        // The first newline is also the last character, so the message is exactly one line.
        EXPECT_EQ(shown->err.find('\n'), shown->err.size() - 1);
        // 32 << 20 is 33,554,432, or 32 MiB in bytes.
        EXPECT_LT(growth, 32 << 20);
    }
}

// Opening a FIFO that has no writer blocks, and /dev/zero never reaches an end, so the kind of
// file must be known before reading. The symbolic link shows that the check applies to what the
// link points at.
TEST(SaveCommand, ShowRefusesAFifoAndADeviceInOneLineWithoutBlocking) {
    const TempDir dir;
    const fs::path fifo = dir.path / "fifo.sg";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    const fs::path link = dir.path / "zero.sg";
    fs::create_symlink("/dev/zero", link);
    for (const fs::path& file : {fifo, fs::path("/dev/zero"), link}) {
        SCOPED_TRACE(file);
        const auto shown = TarrowdenWithin(std::chrono::seconds(5), {"save", "show", file});
        ASSERT_TRUE(shown.has_value()) << "save show blocked";
        EXPECT_EQ(shown->code, 1);
        EXPECT_EQ(shown->out, "");
        EXPECT_TRUE(shown->err.starts_with("tarrowden save show: cannot read")) << shown->err;
        EXPECT_NE(shown->err.find("not a regular file"), std::string::npos) << shown->err;
        EXPECT_EQ(shown->err.find('\n'), shown->err.size() - 1) << shown->err;
    }
}
