/*
 * Checks the text that ShownUi writes to a Trace as menus and the countdown appear, change and
 * vanish. The fixture enters a room, makes a first check and empties the stream, so a test sees
 * only its own changes. A test then alters the UI, advances with one check after each frame, and
 * compares the whole output, time stamps and frame numbers included.
 */
#include "base/GameGlobalProperties.h"
#include "base/GlobalProperties.h"
#include "content/episode1/GlobalAcidMachineTimer.h"
#include "host/headless/ShownUi.h"
#include "host/headless/Trace.h"
#include "presentation/InGameMenuHandler.h"
#include "presentation/ReverseTimer.h"
#include "support/GameWorld.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {
// The order of the members matters: trace reads the world's clock and shown writes to trace, so
// each must be declared after what it is built from.
struct ShownUiTest : ::testing::Test {
    GameWorld world;
    std::ostringstream out;
    Trace trace{world.engine->time()};
    ShownUi shown{trace};

    ShownUiTest() {
        trace.AddSink(out);
        world.Frames(1);
        world.EnterRoom("TestRoom");
        shown.Check();
        out.str("");
    }
    void Run(double seconds) {
        // Sums of 1/60 s steps can end a hair below the target; the 1e-9 taken off keeps Run(0.1)
        // at 6 frames instead of 7.
        const double end = world.engine->time().unscaledTime() + seconds - 1e-9;
        while (world.engine->time().unscaledTime() < end) {
            world.Frames(1);
            shown.Check();
        }
    }
};
} // namespace

TEST_F(ShownUiTest, TracesTheInGameMenuComingAndGoing) {
    auto* opener = platform::Scenes().FindObjectOfType<InGameMenuHandler>();
    opener->ShowMenus();
    Run(0.1);
    opener->HideMenus();
    Run(0.1);
    // Set-up ends with frame 2, so the first check of Run(0.1) falls on frame 3, at 3/60 = 0.050
    // s, and the hiding is seen 6 frames later, on frame 9.
    EXPECT_EQ(out.str(), "[   0.050 f3] menu in-game shown\n"
                         "[   0.150 f9] menu in-game hidden\n");
}

TEST_F(ShownUiTest, TracesTheCountdownsTextEachSecondWhileShown) {
    ReverseTimer& timer = *GlobalProperties::ReverseTimer();
    timer.minutes = 0;
    timer.seconds = 3;
    timer.gameObject().GetComponent<GlobalAcidMachineTimer>()->visible = true;
    timer.StartTimer();
    Run(1.5);
    timer.gameObject().GetComponent<GlobalAcidMachineTimer>()->visible = false;
    Run(0.1);
    EXPECT_EQ(out.str(), "[   0.050 f3] countdown 00:02\n"
                         "[   1.067 f64] countdown 00:01\n"
                         "[   1.550 f93] countdown hidden\n");
}

// The names are resolved once per change of the hierarchy, not once per frame: objects created or
// moved later must still be seen.
TEST_F(ShownUiTest, AMenuBuiltOrMovedAfterTheFirstCheckIsSeen) {
    platform::Scene& room = *platform::Scenes().activeScene();
    platform::GameObject& container = room.CreateObject("MenuContainer");
    platform::GameObject& dialog = room.CreateObject("NewGameDialog", &container);
    Run(0.05);
    dialog.transform().SetParent(nullptr);
    Run(0.05);
    dialog.transform().SetParent(&container.transform());
    // The dialog is back under its container, but the container is inactive, so frames 9 to 11 add
    // no line.
    container.SetActive(false);
    Run(0.05);
    container.SetActive(true);
    Run(0.05);
    EXPECT_EQ(out.str(), "[   0.050 f3] menu main question shown\n"
                         "[   0.100 f6] menu main question hidden\n"
                         "[   0.200 f12] menu main question shown\n");
}
