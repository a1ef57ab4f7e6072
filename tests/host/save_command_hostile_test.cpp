#include "TempDir.h"
#include "host/headless/CommandLine.h"
#include "support/Bounds.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

// Runs `tarrowden ARGS...` on a thread of its own, so a command that blocks fails the test
// instead of hanging it.
std::optional<Outcome> TarrowdenWithin(std::chrono::milliseconds limit,
                                       std::vector<std::string> words) {
    const auto outcome = std::make_shared<Outcome>();
    const auto finished = OutcomeWithin(limit, [outcome, words = std::move(words)] {
        const std::vector<std::string_view> args(words.begin(), words.end());
        std::ostringstream out;
        std::ostringstream err;
        outcome->code = RunCommandLine(args, out, err);
        outcome->out = out.str();
        outcome->err = err.str();
    });
    return finished ? std::optional(*outcome) : std::nullopt;
}

} // namespace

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
