/*
 * Tests the checking, loading and dumping of scene files on two kinds of input: the episode's own
 * JSON files, found by listing its scene folder, and small broken files from the fixtures folder.
 * The broken files are checked against the common components only, the episode's files against
 * Episode1Components(). Problems come back as text of the form file:line: message, so path, line
 * number and wording are all pinned here. Text that cannot be parsed takes another route and is
 * thrown as platform::GameError.
 */
#include "content/episode1/Episode1Components.h"
#include "content/rooms/CommonComponents.h"
#include "content/rooms/SceneFile.h"
#include "content/rooms/SceneFolder.h"
#include "host/headless/CommandLine.h"
#include "platform/error.h"
#include "support/TraceEvents.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kBroken = std::filesystem::path(TARROWDEN_FIXTURES_DIR) / "scenes";

std::vector<std::filesystem::path> EpisodeSceneFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(SceneFolder("episode1"))) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // directory_iterator promises no order, so sorting keeps the order of the tests' passes the
    // same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

ComponentRegistry CommonRegistry() {
    ComponentRegistry registry;
    RegisterCommonComponents(registry);
    return registry;
}

// The fixture must be parseable, because Load throws on text that is not JSON before the check can
// run.
std::vector<std::string> Problems(const std::string& file) {
    return CheckSceneFile(SceneFile::Load(kBroken / file), CommonRegistry());
}

// Room 1's file without the object of that name and everything below it.
std::string RoomOneWithout(const std::string& name) {
    SceneJson room = SceneJson::parse(ReadText(SceneFolder("episode1") / "E1_R1.json"));
    SceneJson kept = SceneJson::array();
    for (const SceneJson& object : room["objects"]) {
        const std::string parent = object.value("parent", "");
        // Parent paths are compared from their start, so the children go only for a root object's
        // name. Without "TapIconContainer", an object whose parent is "TapIconContainer/Hand" is
        // dropped, while one under "TapIconContainer2" stays because of the added slash.
        if (object["name"] != name && parent != name && parent.rfind(name + "/", 0) != 0) {
            kept.push_back(object);
        }
    }
    room["objects"] = kept;
    return room.dump(2);
}

// One fixture and the single problem it must give. Adding or removing lines in a fixture above its
// fault means changing the line here too.
struct BrokenScene {
    const char* file;
    int line;
    const char* message;
};

} // namespace

TEST(SceneFiles, EveryEpisodeSceneChecksWithoutAProblem) {
    const auto files = EpisodeSceneFiles();
    ASSERT_FALSE(files.empty());
    for (const auto& path : files) {
        EXPECT_EQ(CheckSceneFile(SceneFile::Load(path), Episode1Components()),
                  std::vector<std::string>{})
            << path;
    }
}

TEST(SceneFiles, ABrokenSceneIsReportedWithItsFileLineAndWhatIsWrong) {
    const BrokenScene cases[] = {
        {"unknown-type.json", 8, "unknown component type \"Kamera\""},
        {"unknown-field.json", 9, "unknown field \"orthographicSise\" of Camera"},
        {"wrong-type.json", 10, "UIImage.rect must be [x, y, width, height]"},
        {"dangling-reference.json", 14,
         "SplashScreenHandler.splashImage refers to no object: "
         "\"Canvas/Spalsh\""},
        {"reference-of-wrong-type.json", 14,
         "SplashScreenHandler.splashImage refers to \"Canvas\", which has no component of its "
         "type"},
        {"duplicate-path.json", 8, "two objects have the path \"Icon\", which a field names"},
        {"missing-lookup.json", 6, "InteractionManager looks up \"Door\", which the scene lacks"},
        {"unbound-call.json", 13, "UIButton.onClick must be a list of {object, component, call}"},
        {"bad-parent.json", 6, "the parent must be the path of an earlier object"},
        {"page-turn-without-step.json", 13,
         "UIButton.onClick must be a list of {object, component, call}"},
        {"sound-without-clip.json", 9, "AudioManager.fx must be a list"},
    };
    for (const BrokenScene& broken : cases) {
        const std::vector<std::string> problems = Problems(broken.file);
        const std::string expected = (kBroken / broken.file).string() + ":" +
                                     std::to_string(broken.line) + ": " + broken.message;
        // The whole list is compared, so a fixture must hold exactly one fault: a second problem
        // fails the case just as a missing one does.
        EXPECT_EQ(problems, std::vector<std::string>{expected}) << broken.file;
    }
}

TEST(SceneFiles, TextThatIsNotJsonFailsWithItsFileAndLine) {
    try {
        SceneFile::Load(kBroken / "not-json.json");
        FAIL() << "no error";
    } catch (const platform::GameError& error) {
        EXPECT_EQ(std::string(error.what()).rfind((kBroken / "not-json.json").string() + ":4: ", 0),
                  0u)
            << error.what();
    }
}

TEST(SceneFiles, ARoomWithoutAnObjectItsScriptsLookUpFailsTheCheck) {
    const SceneFile room = SceneFile::Parse(RoomOneWithout("TapIconContainer"), "E1_R1.json");
    const std::vector<std::string> problems = CheckSceneFile(room, Episode1Components());
    // An assertion that stops the test, because problems[0] is read below.
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find("E1_R0_Player looks up \"TapIconContainer\", which the scene lacks"),
              std::string::npos)
        << problems[0];
    // Only the file name is checked, not the line, since dump(2) lays the room out afresh and its
    // lines need not match those of the real file.
    EXPECT_EQ(problems[0].rfind("E1_R1.json:", 0), 0u) << problems[0];
}

TEST(SceneFiles, DumpingABuiltSceneGivesBackItsFile) {
    for (const auto& path : EpisodeSceneFiles()) {
        const std::string name = path.stem().string();
        const std::vector<std::string_view> args = {"scene", "dump", name};
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunCommandLine(args, out, err), 0) << err.str();
        // The comparison is exact text, so a scene file has to be kept in the layout the dump
        // writes, including spacing and order of keys.
        EXPECT_EQ(out.str(), ReadText(path)) << name;
    }
}

TEST(SceneFiles, TheCheckCommandFailsOnABrokenFileAndPassesTheEpisode) {
    const std::string broken = (kBroken / "unknown-field.json").string();
    const std::vector<std::string_view> bad = {"scene", "check", broken};
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunCommandLine(bad, out, err), 1);
    EXPECT_EQ(err.str(), broken + ":9: unknown field \"orthographicSise\" of Camera\n");
    // The problem itself goes to the error stream and the summary to the output stream, with both
    // nouns in the singular for a count of one.
    EXPECT_EQ(out.str(), "1 scene file checked, 1 problem\n");
    const std::vector<std::string_view> every = {"scene", "check"};
    std::ostringstream everyOut;
    std::ostringstream everyErr;
    EXPECT_EQ(RunCommandLine(every, everyOut, everyErr), 0) << everyErr.str();
}
