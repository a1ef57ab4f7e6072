/*
 * Runs CheckAssets on the episode's real manifest, which must give 0, and on damaged copies, which
 * must give the number of problems and name them in the output stream. ChangedManifest makes a
 * copy: it edits the parsed JSON, writes it to a temporary folder and loads it from there. A path
 * that leaves the folder has to fail earlier, while loading. The last test runs the check through
 * the window program's own option.
 */
#include "ChildProcess.h"
#include "host/scene/AssetManifest.h"
#include "host/window/AssetCheck.h"
#include "support/TempDir.h"
#include "support/TraceEvents.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

// A copy of the episode's manifest in a folder of its own (its pictures linked in), with a
// change made to it.
AssetManifest ChangedManifest(const TempDir& dir,
                              const std::function<void(nlohmann::json&)>& change) {
    const std::filesystem::path real = AssetManifest::DefaultFile();
    nlohmann::json json = nlohmann::json::parse(ReadText(real));
    change(json);
    // Picture paths such as "art/no-such-safe.svg" are relative to the manifest's folder, so the
    // link lets the untouched entries still find their files.
    std::filesystem::create_directory_symlink(real.parent_path() / "art", dir.path / "art");
    // The unnamed stream is destroyed at the end of this statement, which writes out and closes
    // the file before Load reads it.
    std::ofstream(dir.path / "assets.json") << json.dump();
    return AssetManifest::Load(dir.path / "assets.json");
}

} // namespace

TEST(AssetCheck, EveryPictureAndSoundTheEpisodeUsesHasAnAsset) {
    std::ostringstream out;
    EXPECT_EQ(CheckAssets(AssetManifest::Load(AssetManifest::DefaultFile()), out), 0) << out.str();
}

TEST(AssetCheck, AMissingEntryOrFileIsListedByName) {
    TempDir dir;
    const AssetManifest manifest = ChangedManifest(dir, [](nlohmann::json& json) {
        json["pictures"].erase("Door_R3");
        json["pictures"]["Safe"]["file"] = "art/no-such-safe.svg";
        json["sounds"].erase("FX_Pickup");
    });
    std::ostringstream out;
    // One problem for each change: an entry gone, a file that does not exist, a sound gone. A
    // further problem anywhere in the episode would break the count too.
    EXPECT_EQ(CheckAssets(manifest, out), 3);
    const std::string listed = out.str();
    EXPECT_NE(listed.find("no picture for \"Door_R3\" (E1_R2: tapped object)"), std::string::npos)
        << listed;
    EXPECT_NE(listed.find("no-such-safe.svg for \"Safe\""), std::string::npos) << listed;
    EXPECT_NE(listed.find("no sound for \"FX_Pickup\""), std::string::npos) << listed;
}

// Names and states the scripts set at run time count too: the splash's picture, room 1's
// cut-scene states of the character, a door's open picture.
TEST(AssetCheck, AStateOrANameSetAtRunTimeWithoutItsPictureIsListed) {
    TempDir dir;
    // The door and the character keep their entries and lose one clip each, so they are reported
    // as missing frames; the splash loses its whole entry and is reported as a missing picture.
    const AssetManifest manifest = ChangedManifest(dir, [](nlohmann::json& json) {
        json["pictures"]["LeftDoor"]["clips"].erase("open");
        json["pictures"]["Player"]["clips"].erase("hang");
        json["pictures"].erase("Splash_FA");
    });
    std::ostringstream out;
    EXPECT_EQ(CheckAssets(manifest, out), 3);
    const std::string listed = out.str();
    EXPECT_NE(listed.find("no \"open\" frames for \"LeftDoor\" (E1_R6: door LeftDoor)"),
              std::string::npos)
        << listed;
    EXPECT_NE(listed.find("no \"hang\" frames for \"Player\" (E1_R1: state of Player)"),
              std::string::npos)
        << listed;
    EXPECT_NE(listed.find("no picture for \"Splash_FA\" (E1_SplashScreen: splash picture)"),
              std::string::npos)
        << listed;
}

TEST(AssetCheck, AManifestPathOutsideItsFolderIsRefused) {
    TempDir dir;
    // ChangedManifest ends by loading the copy, so the exception is expected before any call of
    // CheckAssets.
    EXPECT_THROW(ChangedManifest(dir,
                                 [](nlohmann::json& json) {
                                     json["pictures"]["Safe"]["file"] = "../../etc/passwd";
                                 }),
                 std::runtime_error);
}

TEST(AssetCheck, TheWindowsCheckOptionExitsZeroForTheEpisode) {
    // Under LeakSanitizer a reported leak changes the exit code; the suppressions keep the leaks
    // they list from failing this test.
    ChildProcess check({TARROWDEN_WINDOW_BINARY, "--check-assets"},
                       {std::string("LSAN_OPTIONS=suppressions=") + TARROWDEN_LSAN_SUPPRESSIONS});
    EXPECT_EQ(check.Wait(std::chrono::milliseconds(60'000)), 0);
}
