/*
 * Covers the text format of walkthrough scripts, from one line of text to a ScriptCommand with its
 * verb, numbers, text and line number. Parsing either gives the whole list or throws a
 * StartupError that names the source and the line. The refusal tests compare complete messages, so
 * rewording an error in the parser means changing the tables here too.
 */
#include "host/headless/Script.h"
#include "host/headless/StartupError.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Returns the message so that a table can compare it. A script that is wrongly accepted gives
// "(accepted)", which shows up as an ordinary mismatch.
std::string ParseError(const std::string& text) {
    try {
        Script::Parse(text, "demo.txt");
    } catch (const StartupError& error) {
        return error.what();
    }
    return "(accepted)";
}

} // namespace

TEST(Script, ReadsEveryCommandWithItsLineSkippingCommentsAndBlankLines) {
    const std::string text = "# a walk through the splash screen\n"
                             "\n"
                             "wait 0.5\r\n"
                             "  tap\t960 540   # the middle\n"
                             "tap-object Main Camera\n"
                             "press 1 2\n"
                             "drag -3.5 4e2\n"
                             "release\n"
                             "swipe 10 20 30 40 0.25\n"
                             "expect-scene E1_SplashScreen\n"
                             "expect-log is not registered; staying in\n"
                             "wait 0";
    using V = ScriptVerb;
    // Numbers are stored as parsed, so 4e2 becomes 400. Text arguments keep their inner spaces and
    // punctuation, as in "Main Camera", and leave the numbers empty.
    const std::vector<ScriptCommand> expected = {
        {V::Wait, {0.5}, "", 3},
        {V::Tap, {960, 540}, "", 4},
        {V::TapObject, {}, "Main Camera", 5},
        {V::Press, {1, 2}, "", 6},
        {V::Drag, {-3.5, 400}, "", 7},
        {V::Release, {}, "", 8},
        {V::Swipe, {10, 20, 30, 40, 0.25}, "", 9},
        {V::ExpectScene, {}, "E1_SplashScreen", 10},
        {V::ExpectLog, {}, "is not registered; staying in", 11},
        {V::Wait, {0}, "", 12},
    };
    const Script script = Script::Parse(text, "demo.txt");
    EXPECT_EQ(script.source(), "demo.txt");
    EXPECT_EQ(script.commands(), expected);
}

// Verbs are case sensitive, so "Tap" is unknown. Numbers need a point as the decimal sign and must
// be finite: 1e999 overflows a double and is refused like inf and nan. Durations run from 0 to
// 86400 seconds, which is one day. A comment is removed before arguments are checked, so
// "tap-object   # nothing left" has no name.
TEST(Script, RefusesABadLineWithItsFileAndLineNumber) {
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"wait 1\njump 3", "demo.txt:2: unknown command \"jump\""},
        {"Tap 1 2", "demo.txt:1: unknown command \"Tap\""},
        {"\n\n# note\ntap 1", "demo.txt:4: tap expects X Y, got 1 argument"},
        {"tap 1 2 3", "demo.txt:1: tap expects X Y, got 3 arguments"},
        {"tap x 2", "demo.txt:1: tap: \"x\" is not a finite number"},
        {"tap 1,5 2", "demo.txt:1: tap: \"1,5\" is not a finite number"},
        {"drag inf 2", "demo.txt:1: drag: \"inf\" is not a finite number"},
        {"press nan 2", "demo.txt:1: press: \"nan\" is not a finite number"},
        {"press 1e999 2", "demo.txt:1: press: \"1e999\" is not a finite number"},
        {"release now", "demo.txt:1: release expects no arguments, got 1 argument"},
        {"wait", "demo.txt:1: wait expects SECONDS, got 0 arguments"},
        {"wait -1", "demo.txt:1: wait: SECONDS must be from 0 to 86400, not \"-1\""},
        {"wait 90000", "demo.txt:1: wait: SECONDS must be from 0 to 86400, not \"90000\""},
        {"swipe 1 2 3 4", "demo.txt:1: swipe expects X1 Y1 X2 Y2 SECONDS, got 4 arguments"},
        {"swipe 1 2 3 4 -0.5", "demo.txt:1: swipe: SECONDS must be from 0 to 86400, not \"-0.5\""},
        {"tap-object   # nothing left", "demo.txt:1: tap-object needs NAME"},
        {"expect-scene", "demo.txt:1: expect-scene needs NAME"},
        {"expect-log \t", "demo.txt:1: expect-log needs TEXT"},
    };
    // The script text is added to a failure because many of the messages look alike.
    for (const auto& c : cases) {
        EXPECT_EQ(ParseError(c.text), c.message) << "script: " << c.text;
    }
}

// A loaded file is reported under its full path, where Parse uses the name it is given.
TEST(Script, LoadsAFileUnderItsPathAndRefusesOneThatCannotBeRead) {
    TempDir dir;
    const auto path = dir.path / "walk.txt";
    std::ofstream(path) << "wait 1\nfly\n";
    try {
        Script::Load(path);
        // Reached only if nothing was thrown, and without it the test would pass on an accepted
        // script.
        ADD_FAILURE() << "accepted a bad script";
    } catch (const StartupError& error) {
        EXPECT_EQ(std::string(error.what()), path.string() + ":2: unknown command \"fly\"");
    }
    EXPECT_THROW(Script::Load(dir.path / "missing.txt"), StartupError);
    // A directory exists but cannot be read as a script, so it must be refused like the missing
    // file.
    EXPECT_THROW(Script::Load(dir.path), StartupError);
}

// The verbs that check game state reuse the same command fields. For expect-state the room goes
// into the text, and the numbers hold the id followed by 1 for true or 0 for false, so "R5 3 true"
// becomes {3, 1} with "R5". A bare expect-save leaves the text empty, which keeps it distinct from
// "finished".
TEST(Script, ReadsTheExpectationsOfWhatThePlayerSees) {
    const std::string text = "expect-subtitle Deal?\n"
                             "expect-item E1R1Crowbar\n"
                             "expect-no-item E1R7Watch\n"
                             "expect-state R5 3 true\n"
                             "expect-state * 5 false\n"
                             "expect-save\n"
                             "expect-save finished\n"
                             "expect-countdown 04:59\n"
                             "expect-countdown hidden\n";
    using V = ScriptVerb;
    const std::vector<ScriptCommand> expected = {
        {V::ExpectSubtitle, {}, "Deal?", 1},   {V::ExpectItem, {}, "E1R1Crowbar", 2},
        {V::ExpectNoItem, {}, "E1R7Watch", 3}, {V::ExpectState, {3, 1}, "R5", 4},
        {V::ExpectState, {5, 0}, "*", 5},      {V::ExpectSave, {}, "", 6},
        {V::ExpectSave, {}, "finished", 7},    {V::ExpectCountdown, {}, "04:59", 8},
        {V::ExpectCountdown, {}, "hidden", 9},
    };
    EXPECT_EQ(Script::Parse(text, "demo.txt").commands(), expected);
}

// The id must be whole and also fit its type: 99999999999 has only digits, yet it gets the same
// message as "two". A countdown needs two digits for the minutes, so "4:59" is refused where
// "04:59" is accepted.
TEST(Script, RefusesAMalformedExpectation) {
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"expect-subtitle", "demo.txt:1: expect-subtitle needs TEXT"},
        {"expect-item", "demo.txt:1: expect-item needs SERIAL"},
        {"expect-state R1 2", "demo.txt:1: expect-state expects ROOM ID true|false, got \"R1 2\""},
        {"expect-state R1 two true",
         "demo.txt:1: expect-state: the state id \"two\" is not a whole number"},
        {"expect-state R1 99999999999 true",
         "demo.txt:1: expect-state: the state id \"99999999999\" is not a whole number"},
        {"expect-state R1 2 yes",
         "demo.txt:1: expect-state: the value must be true or false, not \"yes\""},
        {"expect-save now",
         "demo.txt:1: expect-save: say finished, unfinished or nothing, not \"now\""},
        {"expect-countdown 4:59",
         "demo.txt:1: expect-countdown expects MM:SS or hidden, not \"4:59\""},
        {"expect-countdown", "demo.txt:1: expect-countdown needs MM:SS"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseError(c.text), c.message) << "script: " << c.text;
    }
}
