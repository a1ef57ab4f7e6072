/*
 * Runs the explore command inside the test process, catches its output in strings, and checks exit
 * code, summary line and the script it writes. That script is then played through the ordinary
 * command line, starting from a copy of the same save.
 */
#include "host/explore/Expansion.h"
#include "host/explore/ExploreCommand.h"
#include "host/headless/CommandLine.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Outcome {
    int exit = 0;
    std::string out;
    std::string err;
};

Outcome Explore(std::vector<std::string> args) {
    // The views point into args, which is held by value and so outlives the call.
    std::vector<std::string_view> views(args.begin(), args.end());
    std::ostringstream out;
    std::ostringstream err;
    const int exit = RunExploreCommand(views, out, err);
    return {exit, out.str(), err.str()};
}

// Skips trailing newlines, then cuts after the newline before them: "a\nb\n" gives end 2 and start
// 1, so one character from 2, "b". With no earlier newline start is npos, and the unsigned end -
// start wraps to end + 1, the full length.
std::string LastLine(const std::string& text) {
    const auto end = text.find_last_not_of('\n');
    const auto start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - start);
}

const std::string kFinishedGame =
    std::string(TARROWDEN_FIXTURES_DIR) + "/savegame/d_finished_game.sg";

} // namespace

// A finished game resumes into the ending, credits and menu, never into room 1: with room 1 as
// the goal every state is a soft-lock, and the script written for it plays to the same place.
TEST(Explorer, AnUnreachableGoalIsASoftLockWhoseScriptPlaysToIt) {
    TempDir out("explore-out");
    const Outcome run = Explore(
        {"--from", kFinishedGame, "--goal", "E1_R1", "--jobs", "2", "--out", out.path.string()});
    EXPECT_EQ(run.exit, 1) << run.err;
    EXPECT_EQ(LastLine(run.out).find("explore: "), 0u) << run.out;
    EXPECT_NE(LastLine(run.out).find(", complete"), std::string::npos) << run.out;
    // The leading space keeps a count such as 10 from being taken for 0.
    EXPECT_EQ(LastLine(run.out).find(" 0 soft-locks"), std::string::npos) << run.out;

    const std::filesystem::path script = out.path / "001-soft-lock.script";
    ASSERT_TRUE(std::filesystem::exists(script)) << run.out;
    TempDir data("explore-data");
    const std::filesystem::path save = data.path / kSaveInDataDir;
    std::filesystem::create_directories(save.parent_path());
    // The script's steps hold only from the state they were found in, so the same save must lie
    // where the game looks for it.
    std::filesystem::copy_file(kFinishedGame, save);
    const std::vector<std::string> args{"--data-dir",    data.path.string(), "--script",
                                        script.string(), "--seconds",        "1"};
    const std::vector<std::string_view> views(args.begin(), args.end());
    std::ostringstream played;
    std::ostringstream failures;
    EXPECT_EQ(RunCommandLine(views, played, failures), 0) << failures.str();
}

TEST(Explorer, ABadOptionIsRefusedBeforeAnyGameStarts) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--jobs", "two"},
                                                 {"--depth", "-1"},
                                                 {"--lang", "DE"},
                                                 {"--what"},
                                                 {"--from", "/no/such/save.sg"}}) {
        const Outcome run = Explore(args);
        // Exit code 2 stands for a refused command line, apart from the 1 that reports a soft-lock
        // above.
        EXPECT_EQ(run.exit, 2) << args.front();
        EXPECT_NE(run.err.find("tarrowden explore"), std::string::npos) << run.err;
    }
}
