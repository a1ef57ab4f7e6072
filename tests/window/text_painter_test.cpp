/*
 * Tests the text painter at two jobs: having a glyph for each letter, and breaking text into lines
 * in both writing directions. For the first, a small scanner collects the string literals from the
 * game's source folders, so new text there is covered without a list to maintain. The line tests
 * give a text and a box width and compare the words of each line, with right-to-left text already
 * shaped into its visual order.
 */
#include "host/window/TextPainter.h"
#include "platform/text.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> WordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// The string literals of a C++ source, comments skipped; raw strings are taken whole.
std::vector<std::string> StringLiterals(const std::string& code) {
    std::vector<std::string> literals;
    // Each branch leaves i on the last character of what it consumed, and the loop's own step
    // moves past it.
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code.compare(i, 2, "//") == 0) {
            i = code.find('\n', i);
        } else if (code.compare(i, 2, "/*") == 0) {
            i = code.find("*/", i) + 1;
        } else if (code[i] == '\'') {
            // Character literals are skipped so that a double quote inside one opens no string.
            // The search for the end starts at i + 2, or at i + 3 after a backslash, which gets
            // past the escaped quote in '\''.
            i = code.find('\'', i + (code[i + 1] == '\\' ? 3 : 2));
        } else if (code.compare(i, 3, "R\"") == 0 || (code[i] == 'R' && code[i + 1] == '"')) {
            const std::size_t open = code.find('(', i);
            // A raw string ends at its own delimiter, the text between the quote and the bracket.
            // For R"x(a)x" the closing mark is )x" and the literal is a.
            const std::string close = ")" + code.substr(i + 2, open - i - 2) + "\"";
            const std::size_t end = code.find(close, open);
            literals.push_back(code.substr(open + 1, end - open - 1));
            i = end + close.size() - 1;
        } else if (code[i] == '"') {
            std::string literal;
            for (++i; i < code.size() && code[i] != '"'; ++i) {
                literal += code[i];
                // Escapes are kept as written, backslash included. Taking the next character along
                // keeps an escaped quote from ending the literal.
                if (code[i] == '\\') {
                    literal += code[++i];
                }
            }
            literals.push_back(literal);
        }
        // A search that found no end, as for a comment on a last line without a newline, leaves
        // npos. The loop's step would wrap that to 0 and scan the file again.
        if (i == std::string::npos) {
            break;
        }
    }
    return literals;
}

// Every text the game may show: the literals of the game's own folders (the engine layer and
// the hosts show none), Persian ones in the display form the game gives them.
std::vector<std::string> EveryTextOfTheGame() {
    std::vector<std::string> texts;
    for (const char* folder :
         {"core", "input", "navigation", "interaction", "inventory", "presentation", "content"}) {
        const std::filesystem::path root = std::filesystem::path(TARROWDEN_SOURCE_DIR) / folder;
        // The directory iterator throws on a folder that does not exist.
        if (!std::filesystem::exists(root)) {
            continue;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") {
                continue;
            }
            std::ostringstream code;
            code << std::ifstream(entry.path()).rdbuf();
            for (const std::string& literal : StringLiterals(code.str())) {
                texts.push_back(TextPainter::IsRightToLeft(literal) ? platform::ShapeRtl(literal)
                                                                    : literal);
            }
        }
    }
    return texts;
}

} // namespace

TEST(TextPainter, EveryLineTheGameCanShowHasAGlyphForEachLetterInBothLanguages) {
    TextPainter painter;
    const std::vector<std::string> texts = EveryTextOfTheGame();
    int persian = 0;
    for (const std::string& text : texts) {
        persian += TextPainter::IsRightToLeft(text) ? 1 : 0;
        EXPECT_TRUE(painter.MissingGlyphs(text).empty()) << "no glyph in: " << text;
    }
    // The scan found the game's texts, the Persian ones included.
    EXPECT_GT(texts.size(), 100u);
    EXPECT_GT(persian, 0);
}

TEST(TextPainter, ALetterNoFaceHasIsReported) {
    TextPainter painter;
    // Just the letter without a glyph is returned, not the Latin letters or spaces around it.
    EXPECT_EQ(painter.MissingGlyphs("ok 中 ok"), (std::vector<char32_t>{U'中'}));
    EXPECT_TRUE(painter.MissingGlyphs(platform::ShapeRtl("پچژکگی ۱۲۳ OK")).empty());
}

TEST(TextPainter, LeftToRightLinesTakeWordsFromTheFront) {
    TextPainter painter;
    const std::vector<std::string> oneLine = painter.Lines("alpha beta gamma", 10'000, 20);
    EXPECT_EQ(oneLine, (std::vector<std::string>{"alpha beta gamma"}));
    // At size 20 a width of 150 holds two of the words but not three, so the last one moves down.
    const std::vector<std::string> narrow = painter.Lines("alpha beta gamma", 150, 20);
    EXPECT_EQ(narrow, (std::vector<std::string>{"alpha beta", "gamma"}));
}

TEST(TextPainter, RightToLeftLinesStartAtTheVisualEnd) {
    TextPainter painter;
    const std::string shown = platform::ShapeRtl("سلام دنیا خوب است");
    ASSERT_TRUE(TextPainter::IsRightToLeft(shown));
    const std::vector<std::string> words = WordsOf(shown);
    ASSERT_EQ(words.size(), 4u);
    // The narrowest box that still takes the text in two lines.
    std::vector<std::string> lines;
    // Narrows the box by 5 at a time and stops at the first width that breaks the text in two.
    // Searching for it spares the test a fixed width that would depend on the font's measures.
    for (int width = 400; width > 0 && lines.size() < 3; width -= 5) {
        lines = painter.Lines(shown, width, 20);
        if (lines.size() == 2) {
            break;
        }
    }
    ASSERT_EQ(lines.size(), 2u);
    // Read right to left, the first line holds the visual string's last words.
    const std::vector<std::string> top = WordsOf(lines[0]);
    const std::vector<std::string> bottom = WordsOf(lines[1]);
    // Words keep their visual order within a line. If each line takes two of the four words, the
    // top one holds words 2 and 3 and the bottom one words 0 and 1.
    EXPECT_EQ(top,
              std::vector<std::string>(words.end() - static_cast<long>(top.size()), words.end()));
    EXPECT_EQ(bottom, std::vector<std::string>(words.begin(),
                                               words.begin() + static_cast<long>(bottom.size())));
    // Together the lines hold each word once, with none lost or repeated at the break.
    EXPECT_EQ(top.size() + bottom.size(), words.size());
}

TEST(TextPainter, AWordWiderThanTheBoxKeepsALineOfItsOwn) {
    TextPainter painter;
    // A width of 5 is too small for the long word, which still comes back whole, neither cut nor
    // dropped.
    EXPECT_EQ(painter.Lines("a unbreakablewordhere b", 5, 20),
              (std::vector<std::string>{"a", "unbreakablewordhere", "b"}));
    // A newline breaks the line even where the box has plenty of room.
    EXPECT_EQ(painter.Lines("one\ntwo", 10'000, 20), (std::vector<std::string>{"one", "two"}));
}
