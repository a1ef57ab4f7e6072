/*
 * Checks what the program does with files it can't use, such as pipes, devices, oversized scripts
 * and outputs that refuse data, and with a screen that is too large. Most runs go through
 * TarrowdenWithin, whose empty result the tests read as a run that blocked. TarrowdenWritingTo
 * takes the output stream as well, so that a failing one can be passed in. Refusals to start are
 * expected to exit with 2, failures while writing output or in save write with 1.
 */
#include "host/headless/HostOptions.h"
#include "host/headless/StartupError.h"
#include "support/CommandRuns.h"
#include "support/TempDir.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr auto kLimit = std::chrono::seconds(20);

void WriteText(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

bool IsOneLine(const std::string& text) {
    // Without the empty check, find and size() - 1 would both give npos, and no output at all
    // would count as one line.
    return !text.empty() && text.find('\n') == text.size() - 1;
}

// A stream buffer that refuses every byte, as stdout does on a full disk.
class RefusingBuffer : public std::streambuf {
protected:
    // The buffer has no put area, so even the first byte comes here; returning eof makes the
    // ostream set badbit.
    int_type overflow(int_type) override { return traits_type::eof(); }
};

// Caps the size of files this process writes for one test, the way a full disk stops a write.
class FileSizeCap {
public:
    explicit FileSizeCap(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // The default action of SIGXFSZ ends the process. Ignored, it lets the write fail with
        // EFBIG, which the code under test can report. It has to be in place before the limit
        // drops.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit capped = saved_;
        // Only the soft limit is lowered. The hard limit stays, so an unprivileged process can
        // raise the soft one again in the destructor.
        capped.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &capped);
    }
    FileSizeCap(const FileSizeCap&) = delete;
    FileSizeCap& operator=(const FileSizeCap&) = delete;
    ~FileSizeCap() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        // Undone in reverse order: the signal stays ignored until the old limit is back.
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

} // namespace

TEST(OutsideFiles, AFifoOrADeviceAsScriptOrTraceFileIsRefusedInOneLineWithoutBlocking) {
    const TempDir dir;
    const fs::path fifo = dir.path / "fifo";
    // A plain open of a fifo waits for the other end, and nothing here opens that, so such a run
    // would use up kLimit.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    const std::string data = (dir.path / "data").string();
    const struct {
        std::vector<std::string> args;
        const char* start;
    } cases[] = {
        {{"--script", fifo}, "tarrowden: cannot read the script"},
        {{"--script", "/dev/zero"}, "tarrowden: cannot read the script"},
        {{"--trace-file", fifo}, "tarrowden: cannot write the trace file"},
        {{"--trace-file", "/dev/full"}, "tarrowden: cannot write the trace file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[1]);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--data-dir", data, "--seconds", "0.1"});
        const auto run = TarrowdenWithin(kLimit, args);
        ASSERT_TRUE(run.has_value()) << "the run blocked";
        EXPECT_EQ(run->code, 2);
        EXPECT_TRUE(run->err.starts_with(c.start)) << run->err;
        EXPECT_NE(run->err.find("not a regular file"), std::string::npos) << run->err;
        EXPECT_TRUE(IsOneLine(run->err)) << run->err;
    }
    // Still a fifo: no regular trace file was put in its place.
    EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);
}

TEST(OutsideFiles, AScriptTooLargeWithAnOverlongLineOrUnreadableIsRefusedWithExitTwo) {
    const TempDir dir;
    const fs::path large = dir.path / "large.txt";
    // 4 << 20 is 4194304, so this is one byte over the limit. It holds nothing but newlines, which
    // leaves the size as the reason to refuse it.
    WriteText(large, std::string((4 << 20) + 1, '\n'));
    const fs::path longLine = dir.path / "long.txt";
    // "tap-object " is 11 bytes, and with 5000 more the line has 5011, over the limit of 4096.
    WriteText(longLine, "wait 1\ntap-object " + std::string(5000, 'x') + "\n");
    const fs::path longName = dir.path / "name.txt";
    // 3000 bytes are within the line limit, so this one fails as an unknown command instead.
    WriteText(longName, "wait 1\n" + std::string(3000, 'x') + "\n");
    const std::string data = (dir.path / "data").string();
    // The last row, /proc/self/mem, opens like a regular file, but reading from its start fails
    // because nothing is mapped at address 0.
    const struct {
        std::string script;
        const char* why;
    } cases[] = {
        {large, "larger than 4194304 bytes"},
        {longLine, ":2: the line is 5011 bytes long, more than 4096"},
        {longName, ":2: unknown command \"xxx"},
        {"/proc/self/mem", "cannot read the script"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const auto run = TarrowdenWithin(kLimit, {"--script", c.script, "--data-dir", data});
        ASSERT_TRUE(run.has_value()) << "the run blocked";
        EXPECT_EQ(run->code, 2);
        EXPECT_NE(run->err.find(c.why), std::string::npos) << run->err.substr(0, 500);
        EXPECT_TRUE(IsOneLine(run->err));
        // Quoting the 3000-byte name in full would break this bound.
        EXPECT_LT(run->err.size(), 200 + c.script.size() + 100) << "the error quotes too much";
    }
}

TEST(OutsideFiles, ATraceFileOrOutputThatCannotBeWrittenWholeIsOneLineAndExitOne) {
    const TempDir dir;
    const std::string data = (dir.path / "data").string();
    const fs::path trace = dir.path / "trace.txt";
    {
        // The three scene lines of a launch take 36 + 36 + 30 = 102 bytes, and the menu line at
        // frame 339 carries the trace past 128. That is about 5.65 s in, within the 8 s asked for.
        // The block lifts the cap before the cases below.
        const FileSizeCap cap(128);
        const auto run =
            TarrowdenWithin(kLimit, {"--trace-file", trace, "--data-dir", data, "--seconds", "8"});
        ASSERT_TRUE(run.has_value());
        EXPECT_EQ(run->code, 1);
        EXPECT_TRUE(run->err.starts_with("tarrowden: cannot write the trace file")) << run->err;
        EXPECT_TRUE(IsOneLine(run->err)) << run->err;
    }
    EXPECT_LE(fs::file_size(trace), 128u);

    const struct {
        std::vector<std::string> args;
    } cases[] = {
        {{"--trace", "--data-dir", data, "--seconds", "0.1"}},
        {{"--help"}},
        {{"save", "show", TARROWDEN_FIXTURES_DIR "/savegame/b_mid_game_room3.sg"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        RefusingBuffer refusing;
        std::ostream out(&refusing);
        const CommandOutcome run = TarrowdenWritingTo(out, c.args);
        EXPECT_EQ(run.code, 1);
        EXPECT_NE(run.err.find("cannot write the standard output"), std::string::npos) << run.err;
        EXPECT_TRUE(IsOneLine(run.err)) << run.err;
    }
}

TEST(OutsideFiles, SaveWriteRefusesAFifoOrADeviceAsTargetOrJsonAndLeavesThemAlone) {
    const TempDir dir;
    const fs::path fifo = dir.path / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    const fs::path json = dir.path / "save.json";
    const auto shown = TarrowdenWithin(
        kLimit, {"save", "show", TARROWDEN_FIXTURES_DIR "/savegame/b_mid_game_room3.sg"});
    ASSERT_TRUE(shown && shown->code == 0);
    // This is JSON the program itself wrote, so the first two rows are left with the target as the
    // reason for refusal.
    WriteText(json, shown->out);
    // Making a device node takes privileges; any other user runs the fifo row twice instead.
    const bool rootUser = ::geteuid() == 0;
    const fs::path device = dir.path / "null";
    if (rootUser) {
        ASSERT_EQ(::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    }
    const struct {
        std::string json;
        std::string target;
        const char* start;
    } cases[] = {
        {json, fifo, "tarrowden save write: cannot write"},
        {json, rootUser ? device : fifo, "tarrowden save write: cannot write"},
        {fifo, dir.path / "out.sg", "tarrowden save write: cannot read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const auto run = TarrowdenWithin(kLimit, {"save", "write", c.json, c.target});
        ASSERT_TRUE(run.has_value()) << "save write blocked";
        EXPECT_EQ(run->code, 1);
        EXPECT_TRUE(run->err.starts_with(c.start)) << run->err;
        EXPECT_NE(run->err.find("not a regular file"), std::string::npos) << run->err;
        EXPECT_TRUE(IsOneLine(run->err)) << run->err;
    }
    EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);
    if (rootUser) {
        EXPECT_EQ(fs::status(device).type(), fs::file_type::character);
    }
    EXPECT_FALSE(fs::exists(dir.path / "out.sg"));
}

TEST(OutsideFiles, TheScreenIsCappedAtEightK) {
    // The limit holds for either orientation: 7680x4320 and 4320x7680 both pass. A small area
    // doesn't help, as 7681x100 fails on its long side, and 7680x4321 fails on its short side by
    // one.
    const struct {
        std::string screen;
        bool accepted;
    } cases[] = {
        {"7680x4320", true}, {"4320x7680", true},  {"7681x100", false},
        {"100x7681", false}, {"7680x4321", false}, {"16384x16384", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        const std::vector<std::string_view> args = {"--screen", c.screen};
        if (c.accepted) {
            EXPECT_NO_THROW(HostOptions::Parse(args));
            continue;
        }
        try {
            HostOptions::Parse(args);
            ADD_FAILURE() << "accepted";
        } catch (const StartupError& error) {
            EXPECT_NE(std::string(error.what()).find("at most 7680x4320"), std::string::npos)
                << error.what();
        }
    }
}
