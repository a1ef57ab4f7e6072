/*
 * Feeds the JSON parser damaged or oversized texts and checks that it answers with a short reason
 * instead of a save, and that deep nesting costs little memory. The texts are built from scratch
 * or made by replacing one piece of the mid-game sidecar, then go through one helper that takes
 * the reason out of the parser's result.
 */
#include "save/SaveGameJson.h"
#include "support/Bounds.h"
#include "support/SaveFixtures.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The reason a JSON text is refused; a text that parses fails the test.
std::string Refusal(const std::string& text) {
    // The result holds either a save or a reason. The failure recorded for a save is non-fatal, so
    // the empty string goes back and the caller's own check fails as well.
    const auto parsed = ParseSaveGameJson(text);
    const auto* why = std::get_if<std::string>(&parsed);
    if (why == nullptr) {
        ADD_FAILURE() << "accepted";
        return "";
    }
    return *why;
}

// The mid-game sidecar with its first `from` replaced.
std::string MidGameWith(const std::string& from, const std::string& to) {
    std::string text = save_fixtures::Sidecar("b_mid_game_room3");
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // replace() throws std::out_of_range for npos, so a piece that is not found leaves the text
    // unchanged.
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

} // namespace

TEST(SaveJsonHostileInput, NumbersTooLargeForADoubleAreRefusedInOneLine) {
    const std::string cases[] = {
        R"({"RoomNumber": 1e400})",
        R"({"RoomNumber": -1e400})",
        R"({"RoomNumber": 1)" + std::string(100'000, '0') + "}",
        MidGameWith(R"("RoomNumber": 3)", R"("RoomNumber": 1e400)"),
    };
    for (const std::string& text : cases) {
        const std::string why = Refusal(text);
        EXPECT_EQ(why, "not JSON: a number too large for a double") << text.substr(0, 40);
    }
}

TEST(SaveJsonHostileInput, ARepeatedKeyIsRefusedWherever) {
    // The first repeat is at the top level; the last is one level down, among keys outside the
    // save form, and is still reported as a repeat.
    const struct {
        std::string text;
        const char* key;
    } cases[] = {
        {MidGameWith(R"("RoomNumber": 3,)", R"("RoomNumber": 3, "RoomNumber": 4,)"), "RoomNumber"},
        {MidGameWith(R"("ticks": )", R"("kind": 2, "ticks": )"), "kind"},
        {MidGameWith(R"("IsChanged": )", R"("Id": 7, "IsChanged": )"), "Id"},
        {R"({"a": {"b": 1, "b": 2}})", "b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Refusal(c.text),
                  "bad save JSON: the key \"" + std::string(c.key) + "\" twice in one object");
    }
}

TEST(SaveJsonHostileInput, NestingDeeperThanTheSaveFormIsRefusedWithinASmallMemoryBound) {
    const std::string deepest = MidGameWith(R"("value": false)", R"("value": [false])");
    EXPECT_EQ(Refusal(deepest), "bad save JSON: nested deeper than the save form's 7 levels");
    for (const char* open : {"[", "{\"a\":"}) {
        std::string text;
        // For "[" this gives 8,388,608 open levels, against the 7 allowed.
        while (text.size() < (8u << 20)) {
            text += open;
        }
        std::string why;
        // Peak memory never falls, so the text is built outside the measured step; otherwise its
        // own size could count as growth.
        const long growth = PeakMemoryGrowth([&] { why = Refusal(text); });
        EXPECT_EQ(why, "bad save JSON: nested deeper than the save form's 7 levels");
        EXPECT_LT(growth, 4 << 20);
    }
}

TEST(SaveJsonHostileInput, AnErrorLineQuotesAtMostAShortPieceOfTheText) {
    // The unfinished string makes a text of 100,010 characters, while the reason must stay under
    // 300.
    const std::string why = Refusal(R"({"Name": ")" + std::string(100'000, 'x'));
    EXPECT_TRUE(why.starts_with("not JSON: ")) << why;
    EXPECT_LT(why.size(), 300u);
    EXPECT_EQ(why.find('\n'), std::string::npos);
}
