/*
 * Checks how command-line words become a HostOptions value and which words are refused. Good lines
 * are compared with a default HostOptions that the row's own function has changed. Bad lines have
 * to throw StartupError, whose text must name the problem. Both tests are tables, so a new option
 * or limit means new rows.
 */
#include "host/headless/HostOptions.h"
#include "host/headless/StartupError.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string_view>;

HostOptions Parse(const Args& args) {
    return HostOptions::Parse(args);
}

struct GoodLine {
    // The words are views, so they need text that outlives the row; the literals in the tables do.
    Args args;
    std::function<void(HostOptions&)> expectedChange;
};

struct BadLine {
    Args args;
    std::string message;
};

} // namespace

TEST(HostOptions, ReadsEveryOptionOverTheDefaults) {
    const std::vector<GoodLine> lines = {
        {{},
         [](HostOptions&) {
         }},
        {{"--lang", "FA"},
         [](HostOptions& o) {
             // FA differs from the default; the EN row below expects no change, which makes EN the
             // default.
             o.language = "FA";
         }},
        {{"--lang", "EN"},
         [](HostOptions&) {
         }},
        {{"--data-dir", "/tmp/d"},
         [](HostOptions& o) {
             o.dataDir = "/tmp/d";
         }},
        {{"--script", "a.txt"},
         [](HostOptions& o) {
             o.scriptPath = "a.txt";
         }},
        {{"--seconds", "2.5"},
         [](HostOptions& o) {
             o.seconds = 2.5;
         }},
        {{"--seconds", "0.016666666666666667"},
         [](HostOptions& o) {
             // The decimal has to read back as the same double as 1.0 / 60, the shortest run
             // allowed, or the comparison fails.
             o.seconds = 1.0 / 60;
         }},
        {{"--seconds", "86400"},
         [](HostOptions& o) {
             o.seconds = 86400;
         }},
        {{"--trace"},
         [](HostOptions& o) {
             o.trace = true;
         }},
        {{"--trace-file", "t.log"},
         [](HostOptions& o) {
             o.traceFile = "t.log";
         }},
        {{"--screen", "800x600"},
         [](HostOptions& o) {
             o.screenWidth = 800;
             o.screenHeight = 600;
         }},
        {{"--seconds", "1", "--seconds", "3"},
         [](HostOptions& o) {
             // A repeated option isn't an error: the last value holds.
             o.seconds = 3;
         }},
        {{"--help"},
         [](HostOptions& o) {
             o.help = true;
         }},
        {{"--trace", "--help", "--bogus"},
         [](HostOptions& o) {
             // --help ends the reading, so --bogus after it isn't refused, while --trace before it
             // still takes effect.
             o.trace = true;
             o.help = true;
         }},
    };
    for (const auto& line : lines) {
        // Each row starts anew from the defaults, so it states only what its words change.
        HostOptions expected;
        line.expectedChange(expected);
        EXPECT_EQ(Parse(line.args), expected) << "args: " << testing::PrintToString(line.args);
    }
}

TEST(HostOptions, RefusesABadCommandLineWithOneLineNamingTheProblem) {
    // Some rows sit just outside a limit: 0.0166 is a little under 1/60 (0.01667), and 86401 is
    // one over the maximum. A word such as --trace isn't taken as the value of --seconds, but -1
    // is, and fails for its size.
    const std::vector<BadLine> lines = {
        {{"--lang", "DE"}, "--lang must be EN or FA, not \"DE\""},
        {{"--lang", "en"}, "--lang must be EN or FA, not \"en\""},
        {{"--lang"}, "--lang needs a value: EN or FA"},
        {{"--seconds", "0"}, "--seconds must be a number of at least 1/60 (one frame)"},
        {{"--seconds", "-1"}, "--seconds must be a number of at least 1/60 (one frame)"},
        {{"--seconds", "1e-8"}, "--seconds must be a number of at least 1/60 (one frame)"},
        {{"--seconds", "0.0166"}, "--seconds must be a number of at least 1/60 (one frame)"},
        {{"--seconds", "inf"}, "not \"inf\""},
        {{"--seconds", "nan"}, "not \"nan\""},
        {{"--seconds", "3s"}, "not \"3s\""},
        {{"--seconds", "86401"}, "at most 86400"},
        {{"--seconds", "--trace"}, "--seconds needs a value"},
        {{"--script", ""}, "--script needs a value: a file"},
        {{"--data-dir"}, "--data-dir needs a value: a directory"},
        {{"--screen", "800"}, "--screen must be WIDTHxHEIGHT"},
        {{"--screen", "800x"}, "--screen must be WIDTHxHEIGHT"},
        {{"--screen", "0x600"}, "--screen must be WIDTHxHEIGHT"},
        {{"--screen", "800x600x2"}, "--screen must be WIDTHxHEIGHT"},
        {{"--screen", "-800x600"}, "--screen must be WIDTHxHEIGHT"},
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"-t"}, "unknown option \"-t\""},
        {{"play"}, "unexpected argument \"play\""},
    };
    for (const auto& line : lines) {
        const std::string context = "args: " + testing::PrintToString(line.args);
        try {
            Parse(line.args);
            // Reached only if Parse didn't throw. The failure is not fatal, so the other rows
            // still run.
            ADD_FAILURE() << "accepted " << context;
        } catch (const StartupError& error) {
            const std::string message = error.what();
            EXPECT_TRUE(message.starts_with("tarrowden: ")) << message;
            EXPECT_NE(message.find(line.message), std::string::npos) << message << "; " << context;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
}
