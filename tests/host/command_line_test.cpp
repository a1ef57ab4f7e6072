/*
 * Runs the whole command line inside the test and checks its exit code, standard output and
 * standard error. RunWith passes the words to RunCommandLine with string streams in place of the
 * real outputs and hands back all three results as an Outcome. The tests cover the help text,
 * refusals to start and one short successful run; the files they need live in a TempDir that is
 * removed afterwards.
 */
#include "host/headless/CommandLine.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

Outcome RunWith(const std::vector<std::string>& words) {
    // The views point into words, which outlives the call.
    const std::vector<std::string_view> args(words.begin(), words.end());
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunCommandLine(args, out, err);
    return {code, out.str(), err.str()};
}

} // namespace

TEST(CommandLine, HelpDescribesEveryOptionAndScriptCommand) {
    const Outcome help = RunWith({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.err, "");
    for (const char* word :
         {"--lang", "--data-dir", "--script", "--seconds", "--trace", "--trace-file", "--screen",
          "--help", "wait SECONDS", "tap X Y", "tap-object NAME", "press X Y", "drag X Y",
          "release", "swipe X1 Y1 X2 Y2 SECONDS", "expect-scene NAME", "expect-log TEXT", "#"}) {
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
    }
}

TEST(CommandLine, RefusesToStartWithOneLineOnStderrAndExitCodeTwo) {
    TempDir dir;
    const std::string notADirectory = (dir.path / "file").string();
    std::ofstream(notADirectory) << "x";
    const std::string badScript = (dir.path / "bad.txt").string();
    std::ofstream(badScript) << "wait 1\n\ntap here\n";
    const std::string dataDir = (dir.path / "data").string();
    const std::string readOnly = (dir.path / "read-only").string();
    std::filesystem::create_directory(readOnly);
    // Without owner write permission nothing can be created inside, though the directory itself
    // exists.
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_exec);

    struct Case {
        std::vector<std::string> args;
        std::string errorStart;
    };
    // Rows hold only the start of a message: the first, for instance, goes on with the rejected
    // value.
    std::vector<Case> cases = {
        {{"--lang", "DE"}, "tarrowden: --lang must be EN or FA"},
        {{"--seconds"}, "tarrowden: --seconds needs a value"},
        {{"--script", badScript, "--data-dir", dataDir},
         badScript + ":3: tap expects X Y, got 1 argument"},
        {{"--script", (dir.path / "none.txt").string(), "--data-dir", dataDir},
         "tarrowden: cannot read the script"},
        {{"--data-dir", notADirectory + "/data"}, "tarrowden: cannot use the data directory"},
        {{"--data-dir", dataDir, "--trace-file", dir.path.string()},
         "tarrowden: cannot write the trace file"},
        {{"--data-dir", "/proc/self"}, "tarrowden: cannot use the data directory \"/proc/self\""},
        {{"--seconds", "1e-8", "--data-dir", dataDir}, "tarrowden: --seconds must be a number"},
    };
    if (::geteuid() != 0) { // root writes in a read-only directory all the same
        cases.push_back({{"--data-dir", readOnly}, "tarrowden: cannot use the data directory"});
    }
    for (const auto& c : cases) {
        const Outcome outcome = RunWith(c.args);
        EXPECT_EQ(outcome.code, 2) << outcome.err;
        EXPECT_TRUE(outcome.err.starts_with(c.errorStart)) << outcome.err;
        // The first newline has to be the last character, which means exactly one line. Empty text
        // would pass here too, since both sides would be npos; the prefix check above rules it
        // out.
        EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
        EXPECT_EQ(outcome.out, "");
    }
}

TEST(CommandLine, PlaysAScriptFromItsFileAndCreatesTheDataDirectory) {
    TempDir dir;
    const auto script = dir.path / "walk.txt";
    std::ofstream(script) << "wait 0.2\nexpect-scene E1_SplashScreen\n";
    // Neither nested nor data exists yet, so the run has to create the parent as well.
    const auto dataDir = dir.path / "nested" / "data";

    const Outcome outcome = RunWith({"--script", script.string(), "--data-dir", dataDir.string(),
                                     "--seconds", "0.5", "--lang", "FA"});

    EXPECT_EQ(outcome.code, 0) << outcome.err;
    // The script ends after 0.2 s, and --seconds carries the run on to 0.5 s: 30 frames at 60 a
    // second. With no --trace, the summary is the only output.
    EXPECT_EQ(outcome.out, "summary: 30 frames, 0.500 s simulated, scene E1_SplashScreen, 1 "
                           "expectation met, 0 failures\n");
    EXPECT_TRUE(std::filesystem::is_directory(dataDir));
}
