/*
 * Checks ShapeRtl, which turns UTF-8 text in logical order into Arabic presentation forms in
 * visual order. Helpers decode its output to code points, so the tests compare letters and not
 * bytes, and a predicate finds letters left unshaped. Tables cover joining positions, mixed
 * direction, malformed bytes and whole game lines.
 */
#include "platform/text.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace {

// A zero-width code point that must not reach the output, even where a ligature turns two letters
// into one.
constexpr char32_t kFill = 0xFEFF;
constexpr char32_t kReplacement = 0xFFFD;

// Decodes the shaper's output; a malformed byte fails the test, since the output must be UTF-8.
std::u32string ToCodePoints(std::string_view utf8) {
    std::u32string code_points;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (i + length > utf8.size()) {
            ADD_FAILURE() << "truncated UTF-8 at byte " << i;
            break;
        }
        // The shift leaves the lead byte's payload bits: for three bytes 0x7F >> 3 is 0x0F. EF BB
        // BF thus gives 0xF, then 0x3FB, then 0xFEFF. A single byte is taken whole, since the mask
        // would drop one of its bits.
        char32_t code_point = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto byte = static_cast<unsigned char>(utf8[i + k]);
            EXPECT_EQ(byte & 0xC0, 0x80) << "bad continuation byte at " << i + k;
            code_point = (code_point << 6) | (byte & 0x3F);
        }
        code_points.push_back(code_point);
        i += length;
    }
    return code_points;
}

// Counts the bytes that are not continuations (10xxxxxx), so it is exact only for well-formed
// input.
std::size_t CodePointCount(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    }));
}

// Letters a renderer would draw unjoined because a presentation form exists for them.
bool IsShapeableBaseLetter(char32_t c) {
    // The two ranges leave out U+0640, the stroke that merely lengthens a join. Presentation forms
    // lie in other blocks, so shaped letters do not match.
    constexpr std::u32string_view kPersianLetters = U"\u067E\u0686\u0698\u06A9\u06AF\u06CC";
    return (c >= 0x0621 && c <= 0x063A) || (c >= 0x0641 && c <= 0x064A) ||
           kPersianLetters.find(c) != std::u32string_view::npos;
}

struct LetterForms {
    const char* letter;
    char32_t isolated;
    char32_t final;
    char32_t initial;
    char32_t medial;
};

TEST(ShapeRtl, ShapesPersianLettersInEveryJoiningPosition) {
    // Zhe joins only to the letter before it, so where others take initial/medial it stays
    // isolated/final.
    const LetterForms kLetters[] = {
        {"پ", 0xFB56, 0xFB57, 0xFB58, 0xFB59}, {"چ", 0xFB7A, 0xFB7B, 0xFB7C, 0xFB7D},
        {"ژ", 0xFB8A, 0xFB8B, 0xFB8A, 0xFB8B}, {"ک", 0xFB8E, 0xFB8F, 0xFB90, 0xFB91},
        {"گ", 0xFB92, 0xFB93, 0xFB94, 0xFB95}, {"ی", 0xFBFC, 0xFBFD, 0xFBFE, 0xFBFF},
    };
    // Beh joins on both sides, so placing it before or after the letter decides which sides of
    // that letter are joined.
    const std::string beh = "ب";
    for (const LetterForms& forms : kLetters) {
        const std::string letter = forms.letter;
        const std::pair<std::string, char32_t> contexts[] = {
            {letter, forms.isolated},
            {beh + letter, forms.final},
            {letter + beh, forms.initial},
            {beh + letter + beh, forms.medial},
        };
        for (const auto& [logical, expected_form] : contexts) {
            SCOPED_TRACE(logical);
            const std::u32string shaped = ToCodePoints(platform::ShapeRtl(logical));
            EXPECT_EQ(shaped.size(), CodePointCount(logical));
            EXPECT_NE(shaped.find(expected_form), std::u32string::npos);
            EXPECT_TRUE(std::none_of(shaped.begin(), shaped.end(), IsShapeableBaseLetter));
        }
    }
}

struct VisualCase {
    const char* logical;
    std::u32string visual;
};

TEST(ShapeRtl, GivesShapedLettersInVisualOrder) {
    // The expected strings list code points from left to right as drawn, so the last logical
    // letter comes first. Lam and alef merge into one ligature, which is why the four letters of
    // "سلام" give three code points. Latin words and numbers keep their own order, while the line
    // runs from right to left even when it starts with "ABC".
    const VisualCase kCases[] = {
        {"کتاب", U"\uFE8F\uFE8E\uFE98\uFB90"},
        {"لا", U"\uFEFB"},
        {"سلام", U"\uFEE1\uFEFC\uFEB3"},
        {"نه!!!!!", U"!!!!!\uFEEA\uFEE7"},
        {"(سلام)", U"(\uFEE1\uFEFC\uFEB3)"},
        {"سلام ABC 123 دنیا", U"\uFE8E\uFBFF\uFEE7\uFEA9 ABC 123 \uFEE1\uFEFC\uFEB3"},
        {"سال 1402", U"1402 \uFEDD\uFE8E\uFEB3"},
        {"ABC سلام", U"\uFEE1\uFEFC\uFEB3 ABC"},
    };
    for (const VisualCase& c : kCases) {
        SCOPED_TRACE(c.logical);
        EXPECT_EQ(ToCodePoints(platform::ShapeRtl(c.logical)), c.visual);
    }
}

TEST(ShapeRtl, LeavesTheEmptyStringEmpty) {
    EXPECT_EQ(platform::ShapeRtl(""), "");
}

TEST(ShapeRtl, ShapesEachLineOnItsOwnAndKeepsTheNewlines) {
    // The pair becomes final plus initial form, and the lone beh stays isolated, so letters do not
    // join across a newline.
    EXPECT_EQ(ToCodePoints(platform::ShapeRtl("بب\nب\n\nلا")), U"\uFE90\uFE91\n\uFE8F\n\n\uFEFB");
}

struct MalformedCase {
    const char* bytes;
    std::size_t replacements;
};

TEST(ShapeRtl, ReplacesEachByteOfMalformedUtf8) {
    // Each undecodable byte is counted, not each sequence. In "\xD8 " the space is valid by itself
    // and is kept, which leaves one replacement.
    const MalformedCase kCases[] = {
        {"\xFF", 1},             // never a UTF-8 byte
        {"\xD8", 1},             // sequence cut short by the end
        {"\xD8 ", 1},            // sequence cut short by a non-continuation
        {"\xE0\x80\x80", 3},     // overlong
        {"\xED\xA0\x80", 3},     // surrogate
        {"\xF4\x90\x80\x80", 4}, // beyond U+10FFFF
        {"\x80\x80", 2},         // stray continuations
    };
    for (const MalformedCase& c : kCases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
        const std::u32string shaped = ToCodePoints(platform::ShapeRtl(c.bytes));
        EXPECT_EQ(std::count(shaped.begin(), shaped.end(), kReplacement), c.replacements);
    }
}

TEST(ShapeRtl, KeepsLettersAroundMalformedBytes) {
    // Both letters take the isolated form, because the replacement character between them breaks
    // the join.
    EXPECT_EQ(ToCodePoints(platform::ShapeRtl("ب\xFFب")), U"\uFE8F\uFFFD\uFE8F");
}

TEST(ShapeRtl, LeavesNoUnshapedLettersOrFillsInGameLines) {
    const char* const kLines[] = {
        "نه!!!!!",
        "نمي تونم با ديلم بازش کنم!",
        "دستگاه از کار افتاد!...",
    };
    for (const std::string line : kLines) {
        SCOPED_TRACE(line);
        const std::u32string shaped = ToCodePoints(platform::ShapeRtl(line));
        EXPECT_EQ(std::count(shaped.begin(), shaped.end(), kFill), 0);
        EXPECT_TRUE(std::none_of(shaped.begin(), shaped.end(), IsShapeableBaseLetter));
        // Shaping may merge two code points into one ligature but adds none, so the length lies
        // between half the input's and all of it.
        EXPECT_LE(shaped.size(), CodePointCount(line));
        EXPECT_GE(shaped.size(), CodePointCount(line) / 2);
    }
}

} // namespace
