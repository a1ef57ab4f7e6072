/*
 * Exercises room 4's generator: refused or started with the gas can, tapped with empty hands, and
 * heard again on re-entry. Global 1 decides whether the can works and global 2 records that the
 * generator runs, so tests set these before entering to choose the starting situation.
 */
#include "core/GameController.h"
#include "interaction/Interaction.h"
#include "support/EpisodeRooms.h"

#include <gtest/gtest.h>

namespace {

struct GeneratorTest : ::testing::Test {
    EpisodeWorld world;

    void StartTheGenerator() {
        world.SetGlobal(1);
        world.EnterFrom(4, 2);
        world.Hold("E1R4GasCan");
        world.TapObject("Generator");
        ASSERT_TRUE(world.RunUntil([&] { return world.Global(2); }));
        // The wait above ends as soon as global 2 is set; the extra half second lets the effects
        // that follow it happen before the caller checks them.
        world.RunSeconds(0.5);
    }
};

// Global 1 is left unset here, which is all that differs from the successful start; the can stays
// in hand.
TEST_F(GeneratorTest, TheEmptyCanIsRefused) {
    world.EnterFrom(4, 2);
    world.Hold("E1R4GasCan");
    world.TapObject("Generator");
    world.RunSeconds(5);
    EXPECT_EQ(world.lines, (std::vector<std::string>{"There is no gas in it. It's empty!"}));
    EXPECT_FALSE(world.Global(2));
    EXPECT_TRUE(world.Holds("E1R4GasCan"));
}

TEST_F(GeneratorTest, TheFullCanStartsItWithLightsSmokeSoundAndTheMilestoneSave) {
    std::vector<std::string> story;
    const platform::Subscription reported =
        Interaction::Reported.Subscribe([&](std::string_view kind, const std::string& what) {
            story.push_back(std::string(kind) + " " + what);
        });
    StartTheGenerator();
    // Comparing the whole list fixes the order too: the use is reported before the lights, and
    // nothing else is reported.
    EXPECT_EQ(story, (std::vector<std::string>{"use Generator E1R4GasCan", "lights on"}));
    EXPECT_TRUE(world.Shown("Lights"));
    EXPECT_TRUE(world.Shown("Smoke"));
    EXPECT_TRUE(world.Playing("FX_PowerGenerator"));
    EXPECT_FALSE(world.Holds("E1R4GasCan"));
    EXPECT_EQ(world.saves, 1);
    EXPECT_TRUE(world.lines.empty());
}

TEST_F(GeneratorTest, AfterTheAcidRoomTheStartWritesNoSave) {
    // With global 5 set the generator still starts and lights the room, but the save count stays 0
    // where the test above expects 1.
    world.SetGlobal(5);
    StartTheGenerator();
    EXPECT_TRUE(world.Shown("Lights"));
    EXPECT_EQ(world.saves, 0);
}

TEST(Generator, AnEmptyHandedTapSaysWhetherItRuns) {
    struct Case {
        bool running;
        const char* line;
    };
    for (const Case& c : {Case{false, "It's turned off."}, Case{true, "It's working."}}) {
        EpisodeWorld game;
        if (c.running) {
            game.SetGlobal(2);
        }
        game.EnterFrom(4, 2);
        game.TapObject("Generator");
        game.RunSeconds(5);
        EXPECT_EQ(game.lines, (std::vector<std::string>{c.line})) << c.running;
        EXPECT_EQ(game.Shown("Lights"), c.running);
    }
}

TEST_F(GeneratorTest, ATapElsewhereCancelsTheLineOfAFarTap) {
    world.EnterFrom(4, 2);
    world.TapObject("Generator");
    world.Frames(10);
    world.TapObject("GasCan");
    // The same tap from the same entry speaks within five seconds in the test above, so silence
    // after six means it was cancelled.
    world.RunSeconds(6);
    EXPECT_TRUE(world.lines.empty());
}

TEST(Generator, LeavingByEitherExitStopsTheSoundAndReenteringPlaysIt) {
    for (const char* exit : {"Door_R2", "Passage_R2"}) {
        EpisodeWorld game;
        game.SetGlobal(2);
        game.EnterFrom(4, 2);
        // Global 2 was set before the entry, so entering alone must start the sound; without this
        // check the silence after leaving would prove nothing.
        ASSERT_TRUE(game.Playing("FX_PowerGenerator"));
        // The passage is walked into: a tap on the floor at its edge.
        if (std::string(exit) == "Door_R2") {
            game.TapObject(exit);
        } else {
            game.TapAt({7.5f, -2});
        }
        ASSERT_TRUE(game.RunUntilScene("E1_R2")) << exit;
        EXPECT_FALSE(game.Playing("FX_PowerGenerator")) << exit;
        // Coming back in the same world keeps global 2, so the sound must resume without another
        // start.
        game.EnterFrom(4, 2);
        EXPECT_TRUE(game.Playing("FX_PowerGenerator")) << exit;
    }
}

} // namespace
