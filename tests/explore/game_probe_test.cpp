/*
 * Brings a headless game from a save file to a room at rest and checks what game_probe reads from
 * it. The save is copied into the data directory before the host starts, so that the "continue"
 * action is there to be tried.
 */
#include "host/explore/Expansion.h"
#include "host/explore/GameProbe.h"
#include "host/explore/TrialRunner.h"
#include "host/headless/HeadlessHost.h"
#include "host/headless/HostOptions.h"
#include "support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

// The help button stands in every room; taken for a close-up's button, it kept every held item
// from ever being judged out of reach.
TEST(GameProbe, ARoomAtRestWithItsHelpButtonHasNoCloseUpOpen) {
    TempDir data("explore-probe");
    const fs::path save = data.path / kSaveInDataDir;
    fs::create_directories(save.parent_path());
    fs::copy_file(fs::path(TARROWDEN_FIXTURES_DIR) / "savegame" / "b_mid_game_room3.sg", save);
    HostOptions options;
    options.dataDir = data.path;
    std::ostringstream quiet;
    HeadlessHost host(options, quiet, quiet);
    host.Start();
    TrialRunner runner(host, "EN", "E1_Ending");
    runner.Settle("start");
    const auto actions = game_probe::QuietActions(host.engine(), "EN");
    const auto resume = std::find_if(actions.begin(), actions.end(),
                                     [](const ExploreAction& a) { return a.label == "continue"; });
    // The iterator is dereferenced next, so a missing action must end the test here.
    ASSERT_NE(resume, actions.end());
    ASSERT_EQ(runner.Try(*resume).end, TrialResult::End::Quiet);
    ASSERT_EQ(game_probe::Observe(host.engine()).scene, "E1_R3");
    // Unless the help button is on show, a false from CloseUpOpen would prove nothing about it.
    ASSERT_NE(game_probe::Observe(host.engine()).shownUi.find("PuzzleHelpButton"),
              std::string::npos);
    EXPECT_FALSE(game_probe::CloseUpOpen(host.engine()));
}
