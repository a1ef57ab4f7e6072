/*
 * Opens the pause menu over a running room by tapping the real UI paths, then reads back what has
 * stopped, hidden or returned. The fixture loads a room and starts its countdown, so a test begins
 * with `timer` and `display` already pointing at live components. Visibility is read as local
 * scale, where zero means hidden, and pausing is read from the engine's time scale. Time moves
 * only when a test runs frames or seconds on `world`, so the order of taps and runs is part of
 * what is tested.
 */
#include "base/GameGlobalProperties.h"
#include "base/GlobalProperties.h"
#include "content/episode1/GlobalAcidMachineTimer.h"
#include "core/GameController.h"
#include "platform/postfx.h"
#include "platform/render.h"
#include "presentation/CameraFade.h"
#include "presentation/ReverseTimer.h"
#include "presentation/SettingsRealTimeUpdate.h"
#include "support/GameWorld.h"
#include "support/SaveFiles.h"
#include "support/StandInScenes.h"
#include "support/UiTaps.h"

#include <gtest/gtest.h>
#include <string>

using platform::Vec3;

namespace {
// Scale of the settings and help buttons while shown. Menus use a scale of one instead, so the two
// must not be mixed up in the checks.
constexpr Vec3 kButtonScale{0.7f, 0.7f, 0.7f};

std::string Item(const std::string& item) {
    return "Menus/MainMenu/MenuItems_EN/" + item + "_EN";
}

Vec3 ScaleOf(const std::string& path) {
    return platform::Scenes().Find(path)->transform().localScale;
}

// A room of a running game (entered as a door would), with the countdown going.
struct InGameMenuTest : ::testing::Test {
    GameWorld world;
    ReverseTimer* timer = nullptr;
    GlobalAcidMachineTimer* display = nullptr;

    InGameMenuTest() {
        // The world gets a frame first, and the rooms must be registered before LoadRoom can reach
        // one of them. The countdown is looked up only after the load has had its frames.
        world.Frames(1);
        RegisterStandInRooms(world.engine->scenes());
        world.controller().LoadRoom(1, 2);
        world.Frames(2);
        timer = GlobalProperties::ReverseTimer();
        display = timer->gameObject().GetComponent<GlobalAcidMachineTimer>();
        timer->StartTimer();
        display->visible = true;
        world.Frames(2);
    }
    void OpenMenu() { TapUi(world, "SettingsButtonContainer/SettingsButton"); }
};
} // namespace

TEST_F(InGameMenuTest, TheMenuPausesTheGameAndResumeGivesTheHelpButtonBackAsItWas) {
    // Both passes share one world, so the second relies on Resume having closed the menu in the
    // first.
    for (bool helpShown : {true, false}) {
        if (helpShown) {
            GameGlobalProperties::ShowPuzzleButton();
        } else {
            GameGlobalProperties::HidePuzzleButton();
        }
        // A fade under way gives the pause a second thing to freeze besides the countdown.
        auto& fade =
            platform::Scenes().activeScene()->CreateObject("Fade").AddComponent<CameraFade>();
        world.Frames(1);
        fade.FadeOut();
        OpenMenu();
        EXPECT_EQ(world.engine->time().timeScale(), 0);
        EXPECT_EQ(ScaleOf("Menus/MainMenu"), Vec3::One());
        EXPECT_EQ(ScaleOf("Canvas/SettingsButtonContainer"), Vec3::Zero());
        EXPECT_EQ(ScaleOf("Canvas/PuzzleHelpButton"), Vec3::Zero());
        const std::string shown = timer->timerText;
        const float alpha = fade.fadePanel->GetPixel(0, 0).a;
        // Three seconds of frames at time scale 0: a countdown or fade still running would have
        // changed its sampled value by then.
        world.RunSeconds(3);
        EXPECT_EQ(timer->timerText, shown);
        EXPECT_EQ(fade.fadePanel->GetPixel(0, 0).a, alpha);

        TapUi(world, Item("Resume"));
        EXPECT_EQ(world.engine->time().timeScale(), 1);
        EXPECT_EQ(ScaleOf("Menus/MainMenu"), Vec3::Zero());
        EXPECT_EQ(ScaleOf("Canvas/SettingsButtonContainer"), kButtonScale);
        EXPECT_EQ(ScaleOf("Canvas/PuzzleHelpButton"), helpShown ? kButtonScale : Vec3::Zero());
        // Slightly over a second, so a text that changes once a second must have moved on.
        world.RunSeconds(1.1);
        EXPECT_NE(timer->timerText, shown);
    }
}

TEST_F(InGameMenuTest, NewGameFromThePausedGameAlwaysAsksThenStartsTheIntro) {
    OpenMenu();
    TapUi(world, Item("NewGame"));
    ASSERT_TRUE(platform::Scenes().Find("Menus/NewGameDialog/Text_EN") != nullptr);
    TapUi(world, "Menus/NewGameDialog/Text_EN/btnYes_EN");
    EXPECT_EQ(world.engine->time().timeScale(), 1);
    EXPECT_FALSE(timer->isWorking);
    EXPECT_FALSE(display->visible);
    world.RunSeconds(1.2);
    EXPECT_EQ(platform::Scenes().activeScene()->name(), "E1_Intro");
}

// Before: the credits ran in game time from a paused menu and never ended.
TEST_F(InGameMenuTest, CreditsRollWhileTheGameIsPausedEndByThemselvesAndATapClosesThem) {
    auto* settings = platform::Scenes().FindObjectOfType<SettingsRealTimeUpdate>();
    OpenMenu();
    TapUi(world, Item("Credits"));
    EXPECT_EQ(ScaleOf("Canvas/CreditsContainer"), Vec3::One());
    EXPECT_EQ(ScaleOf("Canvas/CreditsBackground"), Vec3::One());
    EXPECT_FALSE(settings->PPE_Enabled);
    // The time scale is still 0 here, so the credits can only reach their end on a clock that
    // ignores it.
    world.RunSeconds(41);
    EXPECT_EQ(ScaleOf("Canvas/CreditsContainer"), Vec3::Zero());
    EXPECT_TRUE(settings->PPE_Enabled);

    TapUi(world, Item("Credits"));
    ASSERT_EQ(ScaleOf("Canvas/CreditsContainer"), Vec3::One());
    world.RunSeconds(1);
    world.Tap({960, 540});
    EXPECT_EQ(ScaleOf("Canvas/CreditsContainer"), Vec3::Zero());
    // Closing the credits returns to the menu, not to the game: the pause stays on.
    EXPECT_EQ(world.engine->time().timeScale(), 0);
}

// Before: a cut-scene hid a running countdown for good.
TEST_F(InGameMenuTest, TheEndOfACutSceneShowsTheRunningCountdownAgain) {
    // The cut-scene hides the display in both cases. Its end brings back only a countdown that is
    // working, so {false, false} guards against showing a stopped one.
    const struct {
        bool working;
        bool shownAfter;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        timer->isWorking = c.working;
        display->visible = c.working;
        world.controller().StartCutScene();
        EXPECT_FALSE(display->visible);
        world.controller().EndCutScene();
        EXPECT_EQ(display->visible, c.shownAfter);
    }
}
