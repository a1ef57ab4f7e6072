/*
 * Checks the canonical JSON form of a save in both directions: a SaveGame built in memory must
 * print as expected and read back the same, and a damaged text must be refused with a one-line
 * message. The refusal tests mostly take the fresh-game sidecar, swap one piece of it and look at
 * the string the parser returns in place of a save. Where a message is compared whole, rewording
 * it in the parser means changing it here too.
 */
#include "SaveBytes.h"
#include "save/NrbfWriter.h"
#include "save/SaveGameJson.h"
#include "support/Bounds.h"
#include "support/SaveFixtures.h"

#include <gtest/gtest.h>
#include <limits>

using namespace save_bytes;

namespace {

// An accepted text is recorded as a failure without ending the test, and the empty string returned
// then fails the caller's comparison too, so a loop over cases still reaches the next one.
std::string ParseError(const std::string& json) {
    auto result = ParseSaveGameJson(json);
    if (const auto* error = std::get_if<std::string>(&result)) {
        return *error;
    }
    ADD_FAILURE() << "accepted: " << json;
    return {};
}

// The fresh-game sidecar with one piece of text replaced.
std::string FreshGameWith(const std::string& from, const std::string& to) {
    std::string json = save_fixtures::Sidecar("a_fresh_game");
    // Only the first match is replaced, so `from` has to be long enough to pick out the place
    // meant. A missing piece fails the test and gives back the text as it was, because replace()
    // throws when given npos.
    const std::size_t at = json.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? json : json.replace(at, from.size(), to);
}

} // namespace

TEST(SaveGameJson, EscapesOnlyQuotesBackslashesAndControlCharacters) {
    // The third case passes its length, 3, because its last character is NUL and a plain literal
    // would end there. DEL, the slash, angle brackets and non-ASCII text must come through
    // unescaped.
    const struct {
        std::string text;
        const char* shown;
    } cases[] = {
        {"say \"hi\" \\ now", R"("say \"hi\" \\ now")"},
        {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
        {std::string("\x01\x1f\x00", 3), R"("\u0001\u001f\u0000")"},
        {"\x7f/<>", "\"\x7f/<>\""},
        {"کلید 🔑 ‌", "\"کلید 🔑 ‌\""},
    };
    for (const auto& c : cases) {
        SaveGame save;
        save.Name = c.text;
        const std::string json = ToCanonicalJson(save);
        // Searching from the key through the closing quote, comma and line end makes an extra or
        // lost character at either edge of the value fail.
        EXPECT_NE(json.find(std::string("\"Name\": ") + c.shown + ",\n"), std::string::npos)
            << c.shown;
        EXPECT_EQ(Parse(json).Name, c.text) << c.shown;
    }
}

TEST(SaveGameJson, ShowsEveryPrimitiveTypeOfAStateValueAndReadsItBack) {
    SaveGame save;
    auto state = std::make_shared<RoomState>();
    state->Id = 4;
    // The C++ type of each element picks the primitive type stored, hence the exact-width
    // integers; the closing {} is the null value.
    state->_values = RoomState::ValueList{true,
                                          std::uint8_t{255},
                                          u'ک',
                                          0.1,
                                          std::int16_t{-32768},
                                          std::int32_t{-5},
                                          std::numeric_limits<std::int64_t>::min(),
                                          std::int8_t{-128},
                                          7.05f,
                                          std::uint16_t{65535},
                                          std::uint32_t{4294967295u},
                                          std::numeric_limits<std::uint64_t>::max(),
                                          SharedString("E1R1Crowbar"),
                                          {}};
    save.RoomSettings = SaveGame::RoomSettingList{
        std::make_shared<RoomSetting>("*", RoomSetting::StateList{state})};
    const std::string json = ToCanonicalJson(save);
    // Each fragment but the last ties a type to its value, line break and indent included.
    // Floating-point values are strings with enough digits to restore the same bits: 17
    // significant ones for a Double, so 0.1 prints as 0.10000000000000001, and 9 for a Single.
    // 64-bit integers stay JSON numbers, and a null has no type. The types not listed are covered
    // by the comparisons after the loop.
    for (const char* shown : {R"("type": "Boolean",
              "value": true)",
                              R"("type": "Char",
              "value": "ک")",
                              R"("type": "Double",
              "value": "0.10000000000000001")",
                              R"("type": "Int64",
              "value": -9223372036854775808)",
                              R"("type": "Single",
              "value": "7.05000019")",
                              R"("type": "UInt64",
              "value": 18446744073709551615)",
                              R"("type": "String",
              "value": "E1R1Crowbar")",
                              "},\n            null\n          ]"}) {
        EXPECT_NE(json.find(shown), std::string::npos) << shown;
    }
    // Comparing texts covers the whole list at once. The second check goes through the binary
    // stream, so both forms must carry the same values.
    EXPECT_EQ(ToCanonicalJson(Parse(json)), json);
    EXPECT_EQ(Json(WriteSaveGame(save)), json);
}

TEST(SaveGameJson, KeepsSixtyFourBitTicksExact) {
    // This is the largest tick count accepted. Doubles near it are 512 apart, so a parser going
    // through double would give 3155378976000000000, one past the limit.
    const SaveGame save = Parse(FreshGameWith("638448932967890000", "3155378975999999999"));
    EXPECT_EQ(save.DateTime.ticks, 3155378975999999999);
}

TEST(SaveGameJson, NamesWhatIsWrongInOneLine) {
    // Ranges are probed one step outside, such as kind 4 where 3 is the maximum. 1.0 is refused
    // for an integer field although its value is whole; 1e39 fits a double but not a float, which
    // ends near 3.4e38. Replacing a key also leaves one missing, and the unknown key is the one
    // named.
    const struct {
        std::string json;
        const char* error;
    } cases[] = {
        {"{", "not JSON: parse error at line 1, column 2: syntax error while parsing object "
              "key - unexpected end of input; expected string literal"},
        {"[]", "bad save JSON at top level: expected an object"},
        {FreshGameWith("  \"Name\"", "  \"Nam\""),
         "bad save JSON at top level: unknown key \"Nam\""},
        {FreshGameWith("\"IsGameFinished\": false", "\"Extra\": 1"),
         "bad save JSON at top level: unknown key \"Extra\""},
        {FreshGameWith("\"ticks\": 638448932967890000", "\"ticks\": 3155378976000000000"),
         "bad save JSON at DateTime.ticks: expected an integer from 0 to 3155378975999999999"},
        {FreshGameWith("\"kind\": 2", "\"kind\": 4"),
         "bad save JSON at DateTime.kind: expected an integer from 0 to 3"},
        {FreshGameWith("\"RoomNumber\": 1", "\"RoomNumber\": 2147483648"),
         "bad save JSON at RoomNumber: expected an integer from -2147483648 to 2147483647"},
        {FreshGameWith("\"RoomNumber\": 1", "\"RoomNumber\": 1.0"),
         "bad save JSON at RoomNumber: expected an integer from -2147483648 to 2147483647"},
        {FreshGameWith("\"AgentPostionX\": \"7.05000019\"", "\"AgentPostionX\": 7.05"),
         "bad save JSON at AgentPostionX: expected a number in a string"},
        {FreshGameWith("\"7.05000019\"", "\"1e39\""),
         "bad save JSON at AgentPostionX: expected a finite decimal number, \"NaN\", "
         "\"Infinity\" or \"-Infinity\""},
        {FreshGameWith("\"7.05000019\"", "\"inf\""),
         "bad save JSON at AgentPostionX: expected a finite decimal number, \"NaN\", "
         "\"Infinity\" or \"-Infinity\""},
        {FreshGameWith("\"IsGameFinished\": false", "\"IsGameFinished\": 0"),
         "bad save JSON at IsGameFinished: expected true or false"},
        {FreshGameWith("\"InventoryItemSerials\": []", "\"InventoryItemSerials\": [1]"),
         "bad save JSON at InventoryItemSerials[0]: expected a string or null"},
        {FreshGameWith("\"Boolean\"", "\"Decimal\""),
         "bad save JSON at RoomSettings[0].States[3].Values[0].type: unknown primitive type "
         "\"Decimal\""},
        {FreshGameWith("\"type\": \"Int32\",\n              \"value\": 5",
                       "\"type\": \"Char\",\n              \"value\": \"ab\""),
         "bad save JSON at RoomSettings[0].States[3].Values[1].value: expected a string of one "
         "UTF-16 character"},
        {FreshGameWith("\"Id\": 1,", "\"Id\": \"1\","),
         "bad save JSON at RoomSettings[0].States[0].Id: expected an integer from -2147483648 "
         "to 2147483647"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseError(c.json), c.error);
    }
}

TEST(SaveJsonHostileInput, NumbersTooLargeForADoubleAreRefusedInOneLine) {
    // A double ends near 1.8e308; the long literal has no exponent but is still 1e100000. Three of
    // the texts hold a single key, so the number must be refused before the save's form is
    // checked.
    const std::string cases[] = {
        R"({"RoomNumber": 1e400})",
        R"({"RoomNumber": -1e400})",
        R"({"RoomNumber": 1)" + std::string(100'000, '0') + "}",
        FreshGameWith(R"("RoomNumber": 1)", R"("RoomNumber": 1e400)"),
    };
    for (const std::string& text : cases) {
        const std::string why = ParseError(text);
        EXPECT_EQ(why, "not JSON: a number too large for a double") << text.substr(0, 40);
    }
}

TEST(SaveJsonHostileInput, ARepeatedKeyIsRefusedWherever) {
    // The first case repeats a key with another value, the second with the same value, and both
    // are refused. The last uses keys no save has, so repeats must be found before unknown keys
    // are reported.
    const struct {
        std::string text;
        const char* key;
    } cases[] = {
        {FreshGameWith(R"("RoomNumber": 1,)", R"("RoomNumber": 1, "RoomNumber": 4,)"),
         "RoomNumber"},
        {FreshGameWith(R"("ticks": )", R"("kind": 2, "ticks": )"), "kind"},
        {FreshGameWith(R"("IsChanged": )", R"("Id": 7, "IsChanged": )"), "Id"},
        {R"({"a": {"b": 1, "b": 2}})", "b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseError(c.text),
                  "bad save JSON: the key \"" + std::string(c.key) + "\" twice in one object");
    }
}

TEST(SaveJsonHostileInput, NestingDeeperThanTheSaveFormIsRefusedWithinASmallMemoryBound) {
    // A state value's object is already the seventh level: save, RoomSettings, room, States,
    // state, Values, value. An array in place of false makes the eighth.
    const std::string deepest = FreshGameWith(R"("value": false)", R"("value": [false])");
    EXPECT_EQ(ParseError(deepest), "bad save JSON: nested deeper than the save form's 7 levels");
    for (const char* open : {"[", "{\"a\":"}) {
        std::string text;
        // Nothing is ever closed, so the depth error has to come before the end of the input does.
        // At 5 bytes a level, the object form goes about 1.7 million levels deep.
        while (text.size() < (8u << 20)) {
            text += open;
        }
        std::string why;
        const long growth = PeakMemoryGrowth([&] { why = ParseError(text); });
        EXPECT_EQ(why, "bad save JSON: nested deeper than the save form's 7 levels");
        // The text exists before the measured step, so its 8 MiB are not part of the growth. 4 MiB
        // is too little for a parser that builds a node for each level.
        EXPECT_LT(growth, 4 << 20);
    }
}

TEST(SaveJsonHostileInput, AnErrorLineQuotesAtMostAShortPieceOfTheText) {
    const std::string why = ParseError(R"({"Name": ")" + std::string(100'000, 'x'));
    EXPECT_TRUE(why.starts_with("not JSON: ")) << why;
    EXPECT_LT(why.size(), 300u);
    EXPECT_EQ(why.find('\n'), std::string::npos);
}
