#include "host/explore/Expansion.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

ExpansionTask TaskAfter(const ExpansionTask& from, const TrialResult& trial) {
    ExpansionTask task;
    task.path = from.path;
    task.path.insert(task.path.end(), trial.lines.begin(), trial.lines.end());
    task.key = trial.key;
    return task;
}

} // namespace

// Each try starts from the data directory as it was. The game holds that directory open, so a
// try after the first (the rope cut with a pause in it, after the plain cut) must still write
// its auto-save, where a replay of its path reads it back.
TEST(Expansion, ATryAfterTheFirstSavesWhereTheReplayOfItsPathFindsIt) {
    TempDir work("explore-expansion");
    ExploreSetup setup;
    setup.workDir = work.path;
    const fs::path dir = work.path / "w";
    fs::create_directories(dir);

    const TrialResult root = ExploreRoot(setup, dir);
    const ExpansionTask menu{0, root.lines, root.key, false};
    const ExpansionResult started = Expand(setup, menu, dir);
    ASSERT_FALSE(started.trials.empty());
    ASSERT_EQ(started.trials.front().label, "new game");
    const ExpansionTask room1 = TaskAfter(menu, started.trials.front());

    const ExpansionResult tries = Expand(setup, room1, dir);
    int cuts = 0;
    for (const TrialResult& trial : tries.trials) {
        for (const Finding& finding : trial.findings) {
            EXPECT_NE(finding.kind, "save-failed") << trial.label << ": " << finding.text;
        }
        if (trial.label.starts_with("swing to the knife")) {
            ++cuts;
            const ExpansionResult replayed = Expand(setup, TaskAfter(room1, trial), dir);
            for (const Finding& finding : replayed.findings) {
                EXPECT_NE(finding.kind, "replay") << trial.label;
            }
        }
    }
    EXPECT_GE(cuts, 2);
}
