/*
 * Presses the help button and follows the help figure: where it stands, what it says, which way it
 * faces and when it leaves. The hint depends on the current room number and that room's record, so
 * the fixture stores both before a room is entered. A marker in the scene decides whether the
 * figure appears at all; without one only the hint text is updated. Spoken lines arrive through
 * the controller's subtitle event and are collected as strings.
 */
#include "base/GameGlobalProperties.h"
#include "base/GlobalProperties.h"
#include "content/episode1/scenes/SceneFlowObjects.h"
#include "core/GameController.h"
#include "platform/animation.h"
#include "platform/render.h"
#include "presentation/PuzzleHelp.h"
#include "support/GameWorld.h"
#include "support/SaveFiles.h"
#include "support/UiTaps.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::Vec3;

namespace {
// Room 7 of a game whose safe is closed: the help figure's marker, and a character.
void BuildRoomWithMarker(platform::Scene& scene) {
    BuildTestRoom(scene);
    // The placement test expects exactly these numbers back: position, scale 0.8 and sorting order
    // 12.
    AddHelpFigureMarker(scene, {2, -1, 0}, 0.8f, 12);
    // The tag is how character() finds this object later.
    scene.CreateObject("Character").SetTag("NavAgent");
}

struct PuzzleHelpTest : ::testing::Test {
    GameWorld world;
    std::vector<std::string> spoken;
    platform::Subscription listening;

    PuzzleHelpTest() {
        world.Frames(1);
        world.engine->scenes().Register("MarkedRoom", BuildRoomWithMarker);
        world.controller().SaveRoomSetting(save_files::Room("R1", 5, {4}));
        // With this record the hint is "We should open the safe."; a later test replaces it with
        // one whose hint is "...".
        world.controller().SaveRoomSetting(save_files::Room("R7", 3));
        GlobalProperties::SetCurrentRoomNumber(7);
        listening = world.controller().SubtitleShown.Subscribe(
            [this](const GameController::Dialog& line, const std::string& shown) {
                // Joins speaker, text and seconds into one string, such as "ELG We should open the
                // safe. 5". The time is cut to whole seconds.
                spoken.push_back(line.characterSerial + " " + shown + " " +
                                 std::to_string(static_cast<int>(line.Time)));
            });
    }
    void Enter(const char* room) {
        world.EnterRoom(room);
        // The button has to be shown after the room is entered, or PressHelp would have nothing to
        // tap.
        GameGlobalProperties::ShowPuzzleButton();
        world.Frames(1);
    }
    PuzzleHelp& help() const { return *GameGlobalProperties::PuzzleHelper(); }
    // The animated figure is a separate object from the helper. The helper's transform carries the
    // place and size, while the figure's own scale hides it and turns it.
    platform::Animator& figure() const { return *help().animator.get(); }
    platform::GameObject& character() const { return *platform::Scenes().FindWithTag("NavAgent"); }
    void PressHelp() { TapUi(world, "Canvas/PuzzleHelpButton"); }
};
} // namespace

TEST_F(PuzzleHelpTest, TheFigureAppearsAtTheRoomsMarkerAndSpeaksTheHint) {
    Enter("MarkedRoom");
    PressHelp();
    EXPECT_EQ(help().transform().position(), (Vec3{2, -1, 0}));
    EXPECT_FLOAT_EQ(help().transform().localScale.x, 0.8f);
    EXPECT_FLOAT_EQ(help().transform().localScale.y, 0.8f);
    EXPECT_EQ(figure().gameObject().GetComponent<platform::SpriteRenderer>()->sortingOrder, 12);
    world.RunSeconds(1);
    EXPECT_EQ(figure().currentStateName(), "Appear");
    EXPECT_EQ(spoken, (std::vector<std::string>{"ELG We should open the safe. 5"}));
    // Seven seconds after the press, the five-second line is over and the figure has gone.
    world.RunSeconds(6);
    EXPECT_EQ(figure().currentStateName(), "Hide");
}

TEST_F(PuzzleHelpTest, TheFigureIsOutOfSightWhileItRestsHidden) {
    Enter("MarkedRoom");
    const platform::Transform& drawn = figure().transform();
    EXPECT_EQ(drawn.localScale, Vec3::Zero());
    PressHelp();
    world.RunSeconds(1);
    EXPECT_NE(drawn.localScale.y, 0);
    world.RunSeconds(6);
    EXPECT_EQ(drawn.localScale, Vec3::Zero());
}

TEST_F(PuzzleHelpTest, PressingWhileTheFigureShowsOnlyUpdatesTheHint) {
    Enter("MarkedRoom");
    PressHelp();
    world.RunSeconds(1);
    // Moves the helper off its marker by hand, so that being placed a second time would show.
    help().transform().localPosition = {5, 5, 0};
    world.controller().SaveRoomSetting(save_files::Room("R7", 3, {1}));
    PressHelp();
    EXPECT_EQ(GameGlobalProperties::currentPuzzleHint_EN, "...");
    EXPECT_EQ(help().transform().localPosition, (Vec3{5, 5, 0}));
    // A trigger left set would make the figure appear again after it had hidden.
    EXPECT_FALSE(figure().IsTriggerSet("Show"));
}

TEST_F(PuzzleHelpTest, ARoomWithoutAMarkerUpdatesTheHintAndShowsNothing) {
    Enter("TestRoom");
    // Emptied first, so the text found below can only come from this press.
    GameGlobalProperties::currentPuzzleHint_EN.clear();
    PressHelp();
    EXPECT_EQ(GameGlobalProperties::currentPuzzleHint_EN, "We should open the safe.");
    world.RunSeconds(1);
    EXPECT_EQ(figure().currentStateName(), "Hide");
    EXPECT_TRUE(spoken.empty());
}

TEST_F(PuzzleHelpTest, TheFigureTurnsAsTheCharacterWalksPast) {
    Enter("MarkedRoom");
    PressHelp();
    const platform::Transform& turned = figure().transform();
    // The figure stands at x = 2. A character at 4 gives a positive sign and one at 0 a negative
    // sign; drawing level at 2 leaves it negative, and 3 turns it back.
    const struct {
        float characterX;
        float sign;
    } steps[] = {{4, 1}, {0, -1}, {2, -1}, {3, 1}};
    for (const auto& step : steps) {
        character().transform().localPosition = {step.characterX, -1, 0};
        world.Frames(1);
        EXPECT_EQ(turned.localScale.x > 0 ? 1.0f : -1.0f, step.sign) << step.characterX;
    }
}

TEST_F(PuzzleHelpTest, InvisibleSendsTheFigureAwayFromAnyState) {
    Enter("MarkedRoom");
    // Sending away a figure that is already hidden must leave nothing pending that would cancel
    // the next press.
    help().Invisible();
    world.Frames(1);
    PressHelp();
    world.RunSeconds(0.2);
    ASSERT_EQ(figure().currentStateName(), "Appear");
    help().Invisible();
    world.Frames(1);
    EXPECT_EQ(figure().currentStateName(), "Hide");
}

// Before: a missing figure, marker or record made asking for help fail.
TEST_F(PuzzleHelpTest, AskingForHelpWithPartsMissingFailsNowhere) {
    // Removes the room records, so room 3 has none and the hint falls back to "...".
    world.controller().ResetGameSettings();
    GlobalProperties::SetCurrentRoomNumber(3);
    Enter("TestRoom");
    PressHelp();
    EXPECT_EQ(GameGlobalProperties::currentPuzzleHint_EN, "...");
    // The parts go one at a time, first the figure and then the helper. After each removal its
    // accessor must not be used again.
    platform::Scenes().Destroy(figure().gameObject());
    world.Frames(1);
    PressHelp();
    platform::Scenes().Destroy(help().gameObject());
    world.Frames(1);
    PressHelp();
    EXPECT_EQ(GameGlobalProperties::currentPuzzleHint_EN, "...");
    EXPECT_FALSE(world.Logged("error"));
}
