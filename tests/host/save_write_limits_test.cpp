/*
 * Checks that "save write" refuses a record which is valid JSON but too large once written out.
 * The JSON is generated in memory, saved beside an existing target and passed to the command,
 * which must print one line and leave that target alone.
 */
#include "host/headless/CommandLine.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string Contents(const fs::path& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// The JSON of a record with that name and that many states in room "R1".
std::string SaveJson(const std::string& name, int states) {
    // The name goes into the JSON unescaped, so it must not contain quotes or backslashes. Every
    // state has the same Id of 1, as only their number matters here.
    std::string list;
    for (int id = 0; id < states; ++id) {
        // The comma goes before each entry except the first, which avoids a trailing one.
        list +=
            (id == 0 ? "" : ",") + std::string(R"({"Id": 1, "IsChanged": false, "Values": null})");
    }
    return R"({"DateTime": {"ticks": 0, "kind": 2}, "Name": ")" + name +
           R"(", "RoomNumber": 1, "AgentPostionX": "0", "AgentPostionY": "0",)"
           R"( "AgentDirection": 0, "RoomSettings": [{"RoomName": "R1", "States": [)" +
           list +
           R"(]}], "InventoryItemSerials": [], "AgentOriginNode": null,)"
           R"( "AgentDestinationNode": null, "IsGameFinished": false})";
}

} // namespace

TEST(SaveWriteLimits, ARecordTheReaderWouldRefuseIsRefusedInOneLineAndTheTargetIsUntouched) {
    struct Case {
        const char* what;
        std::string json;
    };
    // Size is reached in two ways: one string of 10,485,760 letters, and 60,000 small states that
    // make about 2.76 MB of JSON with a short name.
    const Case cases[] = {
        {"a 10 MB name", SaveJson(std::string(10 << 20, 'n'), 1)},
        {"60,000 states", SaveJson("AutoSave", 60'000)},
    };
    const TempDir dir;
    const fs::path json = dir.path / "save.json";
    const fs::path target = dir.path / "save.sg";
    for (const Case& refused : cases) {
        SCOPED_TRACE(refused.what);
        // Both files are rewritten and closed before the command runs, so no case sees what the
        // previous one left.
        std::ofstream(json, std::ios::binary) << refused.json;
        std::ofstream(target, std::ios::binary) << "the old save";
        std::ostringstream out;
        std::ostringstream err;
        const std::string_view args[] = {"save", "write", json.c_str(), target.c_str()};
        EXPECT_EQ(RunCommandLine(args, out, err), 1);
        // The message names the JSON given as input, not the save that was to be written.
        EXPECT_TRUE(err.str().starts_with("tarrowden save write: \"" + json.string() +
                                          "\": the record written out in full"))
            << err.str();
        EXPECT_EQ(err.str().find('\n'), err.str().size() - 1);
        EXPECT_EQ(Contents(target), "the old save");
        // Two entries, the JSON and the target, mean that no partial file was left.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), {}), 2);
    }
}
