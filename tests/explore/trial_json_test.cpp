#include "host/explore/Expansion.h"

#include <gtest/gtest.h>

// A try runs in a forked copy of the game and comes back as JSON: whatever the verdict reads
// must survive the trip (a lost failed line hid every item out of reach).
TEST(TrialJson, EveryFieldOfATryCrossesTheFork) {
    TrialResult trial;
    trial.label = "use E1R6Hose on Van";
    trial.lines = {"tap-object InventoryButton", "wait 1"};
    trial.newGame = true;
    trial.end = TrialResult::End::Bound;
    trial.key = "0123456789abcdef0123456789abcdef";
    trial.scene = "E1_R3";
    trial.busySeconds = 2.5;
    trial.findings = {{"stuck", "no quiet moment"}};
    trial.failedLine = "tap-object InventoryNextPage";
    trial.interrupted = true;
    const TrialResult back = TrialFromJson(ToJson(trial));
    EXPECT_EQ(back.label, trial.label);
    EXPECT_EQ(back.lines, trial.lines);
    EXPECT_EQ(back.newGame, trial.newGame);
    EXPECT_EQ(back.end, trial.end);
    EXPECT_EQ(back.key, trial.key);
    EXPECT_EQ(back.scene, trial.scene);
    EXPECT_EQ(back.busySeconds, trial.busySeconds);
    ASSERT_EQ(back.findings.size(), 1u);
    EXPECT_EQ(back.findings[0].kind, "stuck");
    EXPECT_EQ(back.findings[0].text, "no quiet moment");
    EXPECT_EQ(back.failedLine, trial.failedLine);
    EXPECT_EQ(back.interrupted, trial.interrupted);
}
