/*
 * Plays short scripts on a host without a screen and compares the trace, the error lines and the
 * exit code with what is expected. Every test goes through Play, which gives the host a data
 * directory of its own, parses the script under the name walk.txt, runs it and returns what was
 * written. Time is simulated at 60 frames a second, so stamps such as 0.133 and f8 are repeatable
 * and can be compared as text. A tap takes two frames and a swipe two beyond its duration, which
 * explains many of the expected stamps.
 */
#include "host/headless/HeadlessHost.h"
#include "host/headless/HostOptions.h"
#include "host/headless/Script.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

struct RunResult {
    int code = -1;
    std::string out;
    std::string err;
};

HostOptions Options(double seconds, bool trace = true) {
    HostOptions options;
    options.seconds = seconds;
    options.trace = trace;
    return options;
}

RunResult Play(const std::string& script, HostOptions options) {
    // The directory is new for each call and goes away on return, so no save from one run is there
    // for the next. options is a copy, and the caller's dataDir stays as it was.
    TempDir dataDir;
    options.dataDir = dataDir.path;
    std::ostringstream out;
    std::ostringstream err;
    HeadlessHost host(options, out, err);
    const int code = host.Run(Script::Parse(script, "walk.txt"));
    return {code, out.str(), err.str()};
}

// Starts the search two characters from the end, to step over the newline that closes the text.
// For "a\nb\n" it starts at index 2, finds the newline at 1 and returns "b\n". The text needs to
// end in a newline.
std::string LastLine(const std::string& text) {
    const auto start = text.rfind('\n', text.size() - 2);
    return text.substr(start == std::string::npos ? 0 : start + 1);
}

std::string Contents(const std::filesystem::path& path) {
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

} // namespace

TEST(HeadlessRun, TracesTheStartScenesTheInputAndEveryExpectation) {
    const RunResult run = Play("expect-scene PersistentScene\n"
                               "wait 0.1\n"
                               "expect-scene E1_SplashScreen\n"
                               "tap 960 540\n"
                               "expect-scene E1_Room1\n"
                               "expect-log is not registered\n",
                               Options(1));
    EXPECT_EQ(run.out,
              "[   0.000 f0] scene PersistentScene\n"
              "[   0.000 f0] expect ok scene PersistentScene\n"
              "[   0.017 f1] scene E1_SplashScreen\n"
              "[   0.100 f6] expect ok scene E1_SplashScreen\n"
              "[   0.100 f6] input tap 960 540\n"
              "[   0.133 f8] expect FAILED scene E1_Room1 (active scene: E1_SplashScreen)\n"
              "[   0.133 f8] expect FAILED log \"is not registered\" (no log line so far contains "
              "it)\n"
              "[   0.133 f8] script end\n"
              "summary: 60 frames, 1.000 s simulated, scene E1_SplashScreen, 2 expectations met, "
              "2 failures\n");
    // Standard error repeats just the failures, each with the script's name and line in front.
    EXPECT_EQ(run.err,
              "walk.txt:5: [   0.133 f8] expect FAILED scene E1_Room1 (active scene: "
              "E1_SplashScreen)\n"
              "walk.txt:6: [   0.133 f8] expect FAILED log \"is not registered\" (no log line so "
              "far contains it)\n");
    EXPECT_EQ(run.code, 1);
}

// The longer of script and seconds sets the length. Whole frames are simulated, so 0.01 s becomes
// one frame of 0.017 s. The swipe's 0.5 s is 30 frames, and two more make 32, or 0.533 s, well
// past the 0.1 s asked for.
TEST(HeadlessRun, RunsOnToTheSecondsAfterTheScriptYetFinishesALongerScript) {
    const struct {
        std::string script;
        double seconds;
        std::string summary;
    } cases[] = {
        {"", 0.01, "summary: 1 frame, 0.017 s simulated"},
        {"wait 0.5\n", 1, "summary: 60 frames, 1.000 s simulated"},
        {"wait 2\nexpect-scene E1_SplashScreen\n", 1, "summary: 120 frames, 2.000 s simulated"},
        {"swipe 0 0 100 100 0.5\n", 0.1, "summary: 32 frames, 0.533 s simulated"},
    };
    for (const auto& c : cases) {
        const RunResult run = Play(c.script, Options(c.seconds, false));
        EXPECT_TRUE(run.out.starts_with(c.summary)) << run.out << "script: " << c.script;
        EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << "more than the summary: " << run.out;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.code, 0);
    }
}

TEST(HeadlessRun, TapsAnObjectWhereItShowsOnTheScreen) {
    HostOptions options = Options(0.5);
    options.screenWidth = 800;
    options.screenHeight = 600;
    const RunResult run =
        Play("wait 6\ntap-object NewGame_EN\nwait 3\ntap-object Main Camera\n", options);
    // The UI, laid out for 1920 x 1080, is fitted into the 800 x 600 screen: scale 5/12, 75 px
    // bars above and below; the item's centre (960, 750) shows at (400, 387.5). Of the two
    // "NewGame_EN", the paused game's is hidden and the title menu's is tapped.
    EXPECT_NE(run.out.find("] input tap-object NewGame_EN 400 387.5\n"), std::string::npos)
        << run.out;
    // The object's name runs to the end of the script line, space included. The camera comes out
    // at the middle of the screen, 800/2 and 600/2.
    EXPECT_NE(run.out.find("] input tap-object Main Camera 400 300\n"), std::string::npos)
        << run.out;
    EXPECT_EQ(run.code, 0);
}

// What a player could not tap there fails the script in one line, saying why.
TEST(HeadlessRun, TapObjectFailsOnAnObjectAPlayerCouldNotTapThere) {
    const struct {
        std::string script;
        std::string failure;
    } cases[] = {
        {"wait 6\ntap-object SettingsButton\n",
         "walk.txt:2: [   6.000 f360] input tap-object FAILED SettingsButton (not shown: zero "
         "scale)\n"},
        {"wait 0.1\ntap-object Main Camera\n",
         "walk.txt:2: [   0.100 f6] input tap-object FAILED Main Camera (covered by "
         "SplashImage)\n"},
        {"wait 6\ntap-object MenuContainer/MainMenu/MenuItems_EN/NewGame_EN/Text\n",
         "walk.txt:2: [   6.000 f360] input tap-object FAILED "
         "MenuContainer/MainMenu/MenuItems_EN/NewGame_EN/Text (not a tap target)\n"},
    };
    for (const auto& c : cases) {
        const RunResult run = Play(c.script, Options(10));
        EXPECT_EQ(run.err, c.failure) << run.out;
        EXPECT_NE(LastLine(run.out).find(", stopped: a tap-object failed"), std::string::npos)
            << run.out;
        EXPECT_EQ(run.code, 1);
    }
}

TEST(HeadlessRun, StopsTheRunWhenAnObjectToTapCannotBeSeen) {
    // A failed tap ends the script at once, unlike a failed expectation: the wait 5 after it isn't
    // reached, and the trace says before which line the script stopped.
    const struct {
        std::string script;
        std::string failure;
    } cases[] = {
        {"wait 0.1\ntap-object Ghost\nwait 5\n",
         "walk.txt:2: [   0.100 f6] input tap-object FAILED Ghost (no active object of that "
         "name)\n"},
        // Before the first frame the splash screen and its camera are not there yet.
        {"tap-object GameController\nwait 5\n",
         "walk.txt:1: [   0.000 f0] input tap-object FAILED GameController (no main camera)\n"},
    };
    for (const auto& c : cases) {
        const RunResult run = Play(c.script, Options(10));
        EXPECT_EQ(run.err, c.failure);
        EXPECT_NE(run.out.find("] script stopped before line "), std::string::npos) << run.out;
        EXPECT_NE(LastLine(run.out).find(", stopped: a tap-object failed"), std::string::npos)
            << run.out;
        EXPECT_EQ(run.code, 1);
    }
}

TEST(HeadlessRun, GivesTheSameTraceEveryRunAndWritesItToTheTraceFile) {
    // This directory outlives both runs, while Play's own is already gone when the trace file is
    // read.
    TempDir traceDir;
    HostOptions options = Options(0.5);
    options.traceFile = traceDir.path / "trace.log";
    // The last line fails, which gives err some text to compare.
    const std::string script = "tap 10 10\nswipe 100 100 300 200 0.1\nexpect-scene Nowhere\n";

    const RunResult first = Play(script, options);
    // Read before the second run, which writes to the same path.
    const std::string firstFile = Contents(*options.traceFile);
    const RunResult second = Play(script, options);

    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(first.err, second.err);
    // The file holds the trace without the summary, so adding the summary line back gives the
    // whole output.
    EXPECT_EQ(firstFile + LastLine(first.out), first.out);
}

TEST(HeadlessRun, LaunchShowsTheSplashThenAfterItsFadesAndFiveSecondsTheMenuInTheLanguage) {
    for (const char* language : {"EN", "FA"}) {
        // Six seconds are 360 frames, enough to pass the menu's arrival at f338 and its display at
        // f339.
        HostOptions options = Options(6);
        options.language = language;
        const RunResult run = Play("", options);
        // find has to return 0: the output starts with these three lines, and nothing is traced
        // between them. The menu comes at frame 338, and 338/60 is 5.633 s.
        EXPECT_EQ(run.out.find("[   0.000 f0] scene PersistentScene\n"
                               "[   0.017 f1] scene E1_SplashScreen\n"
                               "[   5.633 f338] scene E1_Menu\n"),
                  0u)
            << run.out;
        EXPECT_NE(run.out.find("f339] menu main " + std::string(language) + " shown"),
                  std::string::npos)
            << run.out;
        EXPECT_EQ(run.code, 0);
    }
}

TEST(HeadlessRun, TheMenusQuitEndsTheRunWithExitZero) {
    // The quit cuts off both the wait 5 and the 20 seconds asked for, and still counts as success.
    const RunResult run = Play("wait 6\n"
                               "tap-object MenuContainer/MainMenu/MenuItems_EN/Quit_EN\n"
                               "wait 5\n",
                               Options(20));
    EXPECT_NE(run.out.find("log Aplication.Quit\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("] quit\n"), std::string::npos) << run.out;
    EXPECT_NE(LastLine(run.out).find("stopped: the game quit"), std::string::npos);
    EXPECT_EQ(run.code, 0);
}

TEST(HeadlessRun, ChecksSubtitlesItemsStatesSavesAndTheCountdownAsThePlayerSeesThem) {
    const RunResult run = Play("wait 6\n"
                               "expect-countdown hidden\n"
                               "expect-countdown 05:00\n"
                               "expect-save\n"
                               "tap-object MenuContainer/MainMenu/MenuItems_EN/NewGame_EN\n"
                               "wait 20\n"
                               "expect-subtitle Why are you staring at the body like that?\n"
                               "expect-subtitle Deal?\n"
                               "wait 50\n"
                               "expect-subtitle Deal?\n"
                               "expect-subtitle Why are you staring at the body like that?\n"
                               "expect-scene E1_R1\n"
                               "expect-state R1 4 false\n"
                               "expect-state R1 4 true\n"
                               "expect-state R1 9 false\n"
                               "expect-state R7 1 false\n"
                               "expect-no-item E1R1BackPack\n"
                               "expect-item E1R1BackPack\n",
                               Options(1, false));
    // Two frames for the tap make 6 + 0.033 + 20 = 26.033 s, and 50 more give 76.033 s. An unknown
    // state or record fails even when the script expects false, so a mistyped name can't pass for
    // a state that isn't set.
    EXPECT_EQ(run.err,
              "walk.txt:3: [   6.000 f360] expect FAILED countdown 05:00 (shown: hidden)\n"
              "walk.txt:4: [   6.000 f360] expect FAILED save (no save written)\n"
              "walk.txt:8: [  26.033 f1562] expect FAILED subtitle \"Deal?\" (last shown: "
              "\"Maybe there would be a way to return!\")\n"
              "walk.txt:11: [  76.033 f4562] expect FAILED subtitle \"Why are you staring at the "
              "body like that?\" (last shown: \"Wait...\")\n"
              "walk.txt:14: [  76.033 f4562] expect FAILED state R1 4 true (it is false)\n"
              "walk.txt:15: [  76.033 f4562] expect FAILED state R1 9 false (R1 has no state 9)\n"
              "walk.txt:16: [  76.033 f4562] expect FAILED state R7 1 false (no record R7)\n"
              "walk.txt:18: [  76.033 f4562] expect FAILED item E1R1BackPack (not held)\n");
    EXPECT_NE(run.out.find("6 expectations met, 8 failures"), std::string::npos) << run.out;
    EXPECT_EQ(run.code, 1);
}

TEST(HeadlessRun, ASaveIsMetOnceAndOnlyWhenTheFileReadsAsTheSaveAskedFor) {
    const RunResult run = Play("wait 6\n"
                               "tap-object MenuContainer/MainMenu/MenuItems_EN/NewGame_EN\n"
                               "wait 68\n"
                               "swipe 700 1040 1100 1040 1.5\n"
                               "wait 1\n"
                               "tap-object RopeCollider\n"
                               "wait 3\n"
                               "expect-save finished\n"
                               "expect-save unfinished\n"
                               "expect-save\n",
                               Options(1, false));
    // The failed "finished" check leaves the save unmet, so "unfinished" can still meet it; that
    // uses it up, and the last expect-save finds nothing new. The stamp adds up as 360 + 2 + 4080
    // + 92 + 60 + 2 + 180 = 4776 frames, or 79.6 s.
    EXPECT_EQ(run.err, "walk.txt:8: [  79.600 f4776] expect FAILED save finished (the save says "
                       "the game is unfinished)\n"
                       "walk.txt:10: [  79.600 f4776] expect FAILED save (no save written since "
                       "the last one met)\n");
    EXPECT_EQ(run.code, 1);
}

TEST(HeadlessRun, TraceEventsAreMetInTheOrderTheyWereTracedAndOnlyOnce) {
    const RunResult run = Play("wait 6\n"
                               "expect-trace scene E1_SplashScreen\n"
                               "expect-trace scene E1_Menu\n"
                               "expect-trace scene E1_SplashScreen\n"
                               "expect-trace scene E1_Menu\n",
                               Options(1, false));
    EXPECT_EQ(run.err, "walk.txt:4: [   6.000 f360] expect FAILED trace \"scene E1_SplashScreen\" "
                       "(not traced since the last one met)\n"
                       "walk.txt:5: [   6.000 f360] expect FAILED trace \"scene E1_Menu\" (not "
                       "traced since the last one met)\n");
    EXPECT_EQ(run.code, 1);
}
