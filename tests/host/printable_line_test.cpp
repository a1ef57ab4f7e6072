/*
 * Checks how bytes that a terminal should not receive raw are turned into visible escapes. One
 * test feeds strings straight to PrintableLine, and the other runs whole scripts through
 * RunCommandLine and looks at what comes out on both streams. AllPrintable serves the second test
 * as a coarse scan over everything printed, while the listed fragments pin the exact escaped
 * spelling.
 */
#include "host/headless/CommandLine.h"
#include "host/headless/PrintableLine.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// Newlines pass because whole output is scanned here, not one line. A tab fails, although
// PrintableLine itself keeps tabs.
bool AllPrintable(const std::string& text) {
    for (const char c : text) {
        // Plain char may be signed, in which case 0xFF would compare as -1 and count as below
        // 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\n') || byte == 0x7F || byte == 0xFF) {
            return false;
        }
    }
    return true;
}

} // namespace

// Escaping goes byte by byte, even where the bytes form valid UTF-8: U+009B arrives as c2 9b and
// is shown as \xc2\x9b because it is a control. The pair c0 af is an overlong slash, ed a0 80 a
// surrogate, and e2 82 a euro sign without its last byte. A carriage return before a newline
// disappears.
TEST(PrintableLine, EscapesControlBytesAndBrokenUtf8AndKeepsTheRest) {
    const struct {
        std::string text;
        std::string line;
    } cases[] = {
        {"plain text, tabs\tand all", "plain text, tabs\tand all"},
        {"two\nlines\r\n", "two\\nlines\\n"},
        {"nul\0byte"s, "nul\\x00byte"},
        {"bell\x07 escape\x1b[2J del\x7f", "bell\\x07 escape\\x1b[2J del\\x7f"},
        {"bad \xff byte", "bad \\xff byte"},
        {"cut \xe2\x82", "cut \\xe2\\x82"},
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
        {"c1 control \xc2\x9b", "c1 control \\xc2\\x9b"},
        {"Persian \xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 and \xe2\x82\xac \xf0\x9f\x98\x80",
         "Persian \xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 and \xe2\x82\xac \xf0\x9f\x98\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrintableLine(c.text), c.line);
    }
}

TEST(PrintableLine, AScriptsNulBytesAndBrokenUtf8ReachTheTraceAndStderrEscaped) {
    const TempDir dir;
    const auto script = dir.path / "walk.txt";
    // The s suffix keeps the bytes after each embedded NUL, and the temporary stream closes the
    // file at the end of the statement, before the run reads it.
    std::ofstream(script, std::ios::binary) << "expect-log a\0b\xff\n"s
                                            << "tap-object Door\0\xc3\n"s;
    const auto badScript = dir.path / "bad.txt";
    std::ofstream(badScript, std::ios::binary) << "ta\0p\xfe 1 2\n"s;
    // Code 1 is a script that ran and had failing lines, and both of its failures must be
    // reported. Code 2 is a script refused while being parsed.
    const struct {
        std::vector<std::string> args;
        int code;
        std::vector<std::string> shown;
    } cases[] = {
        {{"--script", script, "--trace", "--seconds", "0.1"},
         1,
         {"FAILED log \"a\\x00b\\xff\"", "tap-object FAILED Door\\x00\\xc3"}},
        {{"--script", badScript}, 2, {"unknown command \"ta\\x00p\\xfe\""}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> words = c.args;
        words.insert(words.end(), {"--data-dir", (dir.path / "data").string()});
        // The views point into words, so words must not grow or go away until the run is over.
        const std::vector<std::string_view> args(words.begin(), words.end());
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunCommandLine(args, out, err), c.code) << err.str();
        for (const std::string& shown : c.shown) {
            EXPECT_NE(err.str().find(shown), std::string::npos) << err.str();
        }
        EXPECT_TRUE(AllPrintable(out.str())) << out.str();
        EXPECT_TRUE(AllPrintable(err.str())) << err.str();
    }
}
