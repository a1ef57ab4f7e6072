/*
 * Exercises "save show" and "save write" in process, through the same RunCommandLine entry the
 * program uses. The reference saves each have a JSON sidecar of the same name, which serves as the
 * expected output of show and as the input of write. A last test walks through bad files and bad
 * usage.
 */
#include "host/headless/CommandLine.h"
#include "support/SaveFixtures.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The code starts at -1, which none of the expectations accept, so an outcome that was never
// filled in cannot pass.
struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

// Takes the words by value because the views passed on refer to them and need them alive during
// the call.
Outcome Tarrowden(std::vector<std::string> words) {
    std::vector<std::string_view> args(words.begin(), words.end());
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunCommandLine(args, out, err);
    return {code, out.str(), err.str()};
}

// A file that cannot be opened yields an empty string, not an error.
std::string Contents(const std::filesystem::path& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

std::vector<std::filesystem::path> Fixtures() {
    std::vector<std::filesystem::path> saves;
    for (const std::string& name : save_fixtures::Names()) {
        saves.push_back(save_fixtures::Path(name, ".sg"));
    }
    return saves;
}

} // namespace

TEST(SaveCommand, ShowPrintsEveryFixtureExactlyAsItsSidecar) {
    // Without this check an empty fixture folder would let the loop run zero times and the test
    // pass.
    ASSERT_FALSE(Fixtures().empty()) << "no reference saves in " << save_fixtures::Folder();
    for (const auto& save : Fixtures()) {
        const Outcome shown = Tarrowden({"save", "show", save.string()});
        EXPECT_EQ(shown.code, 0) << save;
        // replace_extension changes the path in place, so it works on a copy and save keeps its
        // .sg name.
        EXPECT_EQ(shown.out, Contents(std::filesystem::path(save).replace_extension(".json")))
            << save;
    }
}

// Compares the shown text, not the bytes of the two saves, so the written file may differ in
// encoding as long as it reads back the same.
TEST(SaveCommand, WriteThenShowGivesTheSidecarBack) {
    TempDir dir;
    for (const auto& save : Fixtures()) {
        const auto sidecar = std::filesystem::path(save).replace_extension(".json");
        const auto written = dir.path / save.filename();
        // Fatal, since show would have nothing meaningful to read after a failed write.
        ASSERT_EQ(Tarrowden({"save", "write", sidecar.string(), written.string()}).code, 0);
        EXPECT_EQ(Tarrowden({"save", "show", written.string()}).out, Contents(sidecar)) << save;
    }
}

// Exit code 1 stands for a file that cannot be read, understood or written, and 2 for wrong usage,
// which is answered with the usage line. In both cases standard output stays empty.
TEST(SaveCommand, RefusesBadInputWithOneLine) {
    TempDir dir;
    std::ofstream(dir.path / "garbage.sg") << "not a save";
    // The JSON breaks off after the colon, where a value is required.
    std::ofstream(dir.path / "broken.json") << "{\"DateTime\": ";
    const struct {
        std::vector<std::string> args;
        int code;
        const char* says;
    } cases[] = {
        {{"save", "show", (dir.path / "absent.sg").string()}, 1, "cannot read"},
        {{"save", "show", (dir.path / "garbage.sg").string()}, 1, "holds no save"},
        {{"save", "write", (dir.path / "broken.json").string(), (dir.path / "out.sg").string()},
         1,
         "not JSON"},
        {{"save", "write", save_fixtures::Path("a_fresh_game", ".json").string(),
          (dir.path / "no" / "such" / "folder.sg").string()},
         1,
         "cannot write"},
        {{"save"}, 2, "save show FILE"},
        {{"save", "show"}, 2, "save show FILE"},
        {{"save", "delete", "x"}, 2, "save show FILE"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Tarrowden(c.args);
        EXPECT_EQ(outcome.code, c.code) << c.says;
        EXPECT_TRUE(outcome.out.empty()) << c.says;
        EXPECT_NE(outcome.err.find(c.says), std::string::npos) << outcome.err;
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    }
    // The write from broken.json must not have created its target.
    EXPECT_FALSE(std::filesystem::exists(dir.path / "out.sg"));
}
