/*
 * Parses command lines into the window host's options and checks the defaults, the options shared
 * with the headless host, and the StartupError thrown for bad input.
 */
#include "host/headless/Numbers.h"
#include "host/headless/StartupError.h"
#include "host/window/WindowOptions.h"

#include <gtest/gtest.h>
#include <string_view>
#include <vector>

namespace {
WindowOptions Parse(std::vector<std::string_view> args) {
    return WindowOptions::Parse(args);
}
} // namespace

TEST(WindowOptions, TheWindowRunsUntilClosedAt1280x720UnlessToldOtherwise) {
    const WindowOptions options = Parse({"--lang", "FA"});
    EXPECT_EQ(options.game.language, "FA");
    // With no --seconds given, the run gets the longest time allowed.
    EXPECT_EQ(options.game.seconds, kMaxSeconds);
    EXPECT_EQ(options.game.screenWidth, 1280);
    EXPECT_EQ(options.game.screenHeight, 720);
    EXPECT_FALSE(options.mute || options.fullscreen || options.offscreen);
}

TEST(WindowOptions, SharedOptionsKeepTheirMeaningAndTheWindowsOwnAreRead) {
    const WindowOptions options = Parse({"--mute", "--seconds", "3", "--screen", "800x600",
                                         "--fullscreen", "--screenshot", "shot.png", "--trace"});
    EXPECT_TRUE(options.mute);
    EXPECT_TRUE(options.fullscreen);
    EXPECT_TRUE(options.game.trace);
    EXPECT_EQ(options.game.seconds, 3);
    EXPECT_EQ(options.game.screenWidth, 800);
    EXPECT_EQ(options.screenshot, std::filesystem::path("shot.png"));
}

TEST(WindowOptions, OffscreenRunsLastTenSecondsLikeTheHeadlessHost) {
    // The flag alone replaces the default of kMaxSeconds with ten seconds.
    EXPECT_EQ(Parse({"--offscreen"}).game.seconds, 10);
}

TEST(WindowOptions, BadOptionsAreRefusedByName) {
    EXPECT_THROW(Parse({"--screenshot"}), StartupError);
    // An option name is not accepted as the missing file name, so --mute is not swallowed as a
    // path.
    EXPECT_THROW(Parse({"--screenshot", "--mute"}), StartupError);
    EXPECT_THROW(Parse({"--seconds", "0"}), StartupError);
    EXPECT_THROW(Parse({"--window-size"}), StartupError);
}

TEST(WindowOptions, HelpStopsTheReading) {
    // The unknown option after --help is never reached, so nothing is thrown.
    EXPECT_TRUE(Parse({"--help", "--bad"}).game.help);
}

TEST(WindowOptions, SharedOptionErrorsAreToldUnderTheWindowHostsName) {
    try {
        Parse({"--lang", "DE"});
        // Reached when Parse accepts the language; without it the test would pass with no error
        // thrown.
        ADD_FAILURE() << "accepted";
    } catch (const StartupError& error) {
        const std::string what = error.what();
        // The message must open with the window host's name and the option at fault, and point to
        // that program's own help.
        EXPECT_TRUE(what.starts_with("tarrowden-window: --lang")) << what;
        EXPECT_NE(what.find("(see tarrowden-window --help)"), std::string::npos) << what;
    }
}
