/*
 * Runs the episode's intro in a simulated game and checks what is said, by whom, for how long and
 * where the player ends up. IntroRun sets the language, subscribes to the subtitles and enters the
 * intro scene; Play then advances frame by frame until room 1 is the active scene. The tests
 * compare the recorded lines with E1_Intro_Murderer::Conversation() plus one closing cry. Others
 * look at the scene's opening state or pause in the middle.
 */
#include "content/episode1/E1_Intro_Murderer.h"
#include "core/GameController.h"
#include "inventory/InventoryButton.h"
#include "inventory/ItemSlot.h"
#include "platform/skeleton.h"
#include "platform/text.h"
#include "presentation/MenuEventHandler_InGame.h"
#include "support/GameWorld.h"
#include "support/UiTaps.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The intro played from its first frame until room 1 has been entered, for at most two minutes.
struct IntroRun {
    GameWorld world;
    std::vector<std::string> lines;
    std::vector<std::string> speakers;
    // Stays at -1 when Play reaches its time limit, so a test must check that it is above 0 before
    // using it.
    double roomOneAt = -1;
    platform::Subscription shown;

    explicit IntroRun(const std::string& language) {
        world.controller().Language = language;
        // Subscribed before the scene is entered, so the first line is not missed. The callback
        // holds this, so an IntroRun must stay where it was constructed.
        shown = world.controller().SubtitleShown.Subscribe(
            [this](const Dialog& line, const std::string& text) {
                lines.push_back(text);
                speakers.push_back(line.characterSerial);
            });
        world.Frames(1);
        world.EnterRoom("E1_Intro");
    }
    void Play() {
        // The limit counts from this call, not from the start of the intro, so a test that has
        // already run some seconds still gets the full 120.
        const double end = world.engine->time().time() + 120;
        while (world.engine->time().time() < end) {
            world.Frames(1);
            if (world.engine->scenes().activeScene()->name() == "E1_R1") {
                roomOneAt = world.engine->time().time();
                return;
            }
        }
    }
};

} // namespace

TEST(Intro, PlaysTheConversationAndTheCryThenEntersRoom1AsLongAsItsLinesLast) {
    IntroRun run("EN");
    run.Play();
    ASSERT_GT(run.roomOneAt, 0);
    std::vector<std::string> expected;
    for (const Dialog& line : E1_Intro_Murderer::Conversation()) {
        expected.push_back(line.EnText);
    }
    expected.push_back("Wait...");
    EXPECT_EQ(run.lines, expected);
    EXPECT_EQ(run.speakers.back(), "ELG");
    // Zoom, rising ghost and approach (11 s), the 48 s conversation, entering the body (5.5 s).
    EXPECT_GT(run.roomOneAt, 48 + 11);
    // The parts add up to 11 + 48 + 5.5 = 64.5 s, near the middle of the accepted span of 59 to 69
    // s.
    EXPECT_LT(run.roomOneAt, 48 + 11 + 10);
    EXPECT_EQ(GlobalProperties::CurrentRoomNumber(), 1);
}

TEST(Intro, SpeaksPersianToAPersianPlayer) {
    IntroRun run("FA");
    run.Play();
    // Eleven lines of conversation plus the cry.
    ASSERT_EQ(run.lines.size(), 12u);
    EXPECT_EQ(run.lines.front(), platform::ShapeRtl("چرا اینطوری به جسدت خیره شدی؟"));
    EXPECT_EQ(run.lines.back(), platform::ShapeRtl("وایسا..."));
}

TEST(Intro, TheConversationHasElevenLinesLasting48Seconds) {
    const std::vector<Dialog> lines = E1_Intro_Murderer::Conversation();
    ASSERT_EQ(lines.size(), 11u);
    float seconds = 0;
    for (const Dialog& line : lines) {
        seconds += line.Time;
    }
    EXPECT_FLOAT_EQ(seconds, 48);
    // Index is not the position in the list: the fifth line carries 3.
    EXPECT_EQ(lines[4].Index, 3);
    EXPECT_EQ(lines[8].characterSerial, "ELG");
}

TEST(Intro, TheMurderedBodyWearsNoBackpack) {
    IntroRun run("EN");
    run.world.Frames(2);
    const auto* skeleton =
        platform::Scenes().Find("Body")->GetComponent<platform::SkeletonAnimation>();
    EXPECT_EQ(skeleton->FindSlot("BackPack")->color.a, 0);
}

TEST(Intro, ClosesTheInGameMenuAndHidesTheInventoryInterface) {
    GameWorld world;
    world.Frames(1);
    // Starts from the opposite of what is expected: button and slot shown, menu open and time
    // stopped. Without this the checks after entering could pass though the intro changed nothing.
    GlobalProperties::InventoryButton()->Show();
    GlobalProperties::UsingSlot()->Show();
    platform::Scenes().FindObjectOfType<MenuEventHandler_InGame>()->ShowMenu();
    ASSERT_EQ(world.engine->time().timeScale(), 0);
    world.EnterRoom("E1_Intro");
    world.Frames(2);
    EXPECT_EQ(world.engine->time().timeScale(), 1);
    EXPECT_EQ(GlobalProperties::InventoryButton()->transform().localScale, platform::Vec3::Zero());
    EXPECT_EQ(GlobalProperties::UsingSlot()->transform().localScale, platform::Vec3::Zero());
}

TEST(Intro, PausingAndResumingDuringTheConversationStillEntersRoom1) {
    IntroRun run("EN");
    // About 11 s of lead-in come first, so 20 s falls inside the conversation.
    run.world.RunSeconds(20);
    TapUi(run.world, "SettingsButtonContainer/SettingsButton");
    run.world.RunSeconds(2);
    TapUi(run.world, "Menus/MainMenu/MenuItems_EN/Resume_EN");
    run.Play();
    ASSERT_GT(run.roomOneAt, 0);
    // The extra one is the cry; a line lost or repeated by the pause would change the count.
    EXPECT_EQ(run.lines.size(), E1_Intro_Murderer::Conversation().size() + 1);
}
