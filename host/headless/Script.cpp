/*
 * Parses script text into a list of commands and throws StartupError at the first bad line, naming
 * the source and line number. Script::Load reads the file and passes its bytes to Script::Parse,
 * which strips comments and blanks and gives each remaining line to ReadCommand. That finds the
 * verb's row in kGrammar, and ReadArguments checks the rest of the line against the row. These
 * helpers return an error message, empty for success, and only Parse adds the position to it.
 */
#include "host/headless/Script.h"

#include "host/headless/Numbers.h"
#include "host/headless/PrintableLine.h"
#include "host/headless/StartupError.h"
#include "platform/storage.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>

namespace {

// The carriage return counts as a blank, so a script with CRLF line ends parses like one with
// plain newlines.
constexpr std::string_view kBlanks = " \t\r";
// A script is a list of taps and checks: a few kilobytes, a long one a few hundred.
constexpr std::size_t kMaxScriptBytes = 4 << 20;
// Measured on the raw line, comment and blanks included.
constexpr std::size_t kMaxLineBytes = 4096;
std::string Quoted(std::string_view text) {
    return "\"" + Excerpt(text) + "\"";
}

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    // Some non-blank character exists by now, so the search from the back finds one too. In "  tap
    // 1 2 " first is 2 and the last is 8, so 7 characters are kept.
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The words are views into the given text, so they are good only as long as it is. Trimming on
// every pass makes runs of blanks act as one separator and ends the loop when only blanks are
// left.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    while (!(text = Trim(text)).empty()) {
        const auto end = std::min(text.find_first_of(kBlanks), text.size());
        words.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return words;
}

// "ROOM ID true|false": the room stays the text, the id and the value become numbers.
std::string ReadRoomState(ScriptCommand& command) {
    const auto words = Words(command.text);
    if (words.size() != 3) {
        return "expect-state expects ROOM ID true|false, got " + Quoted(command.text);
    }
    std::int32_t id = 0;
    const char* end = words[1].data() + words[1].size();
    if (const auto [stop, error] = std::from_chars(words[1].data(), end, id);
        error != std::errc{} || stop != end) {
        return "expect-state: the state id " + Quoted(words[1]) + " is not a whole number";
    }
    if (words[2] != "true" && words[2] != "false") {
        return "expect-state: the value must be true or false, not " + Quoted(words[2]);
    }
    // The words still point into command.text, so the numbers are taken from them before the text
    // is replaced. "Hall 12 true" becomes the numbers 12 and 1 with the text "Hall".
    command.numbers = {static_cast<double>(id), words[2] == "true" ? 1.0 : 0.0};
    command.text = words[0];
    return "";
}

// Checks the text and leaves it unchanged; an empty one is good because this command's argument is
// optional.
std::string ReadSaveKind(ScriptCommand& command) {
    if (command.text.empty() || command.text == "finished" || command.text == "unfinished") {
        return "";
    }
    return "expect-save: say finished, unfinished or nothing, not " + Quoted(command.text);
}

bool IsTwoDigits(std::string_view text) {
    // The casts matter because std::isdigit is undefined for a negative value, which a byte above
    // 0x7F can be as a plain char.
    return text.size() == 2 && std::isdigit(static_cast<unsigned char>(text[0])) &&
           std::isdigit(static_cast<unsigned char>(text[1]));
}

std::string ReadCountdown(ScriptCommand& command) {
    const std::string_view text = command.text;
    // The length is tested first, so the index and both substr calls stay in range. Only the shape
    // is checked: "05:30" passes and "5:30" does not.
    if (text == "hidden" || (text.size() == 5 && text[2] == ':' && IsTwoDigits(text.substr(0, 2)) &&
                             IsTwoDigits(text.substr(3)))) {
        return "";
    }
    return "expect-countdown expects MM:SS or hidden, not " + Quoted(text);
}

// How the rest of the line is read: None splits it into numbers, while the other two take it as
// one text, which only Optional allows to be empty.
enum class Text { None, Required, Optional };

// What one command accepts. The numbers count and endsWithSeconds matter only when text is None,
// and readText only when it is not. The usage string appears in error messages.
struct Grammar {
    std::string_view word;
    ScriptVerb verb;
    std::string_view usage;
    std::size_t numbers;
    Text text;
    // The last number is a duration, so it must lie in [0, kMaxSeconds].
    bool endsWithSeconds;
    // Checks (and may split) the text; returns an error message, empty when it is good.
    std::string (*readText)(ScriptCommand&) = nullptr;
};

// Rows are matched on the whole word, so "tap" and "tap-object" do not clash whatever their order.
// A row with endsWithSeconds must ask for at least one number, because ReadArguments looks at the
// last one.
constexpr Grammar kGrammar[] = {
    {"wait", ScriptVerb::Wait, "SECONDS", 1, Text::None, true},
    {"tap", ScriptVerb::Tap, "X Y", 2, Text::None, false},
    {"tap-object", ScriptVerb::TapObject, "NAME", 0, Text::Required, false},
    {"press", ScriptVerb::Press, "X Y", 2, Text::None, false},
    {"drag", ScriptVerb::Drag, "X Y", 2, Text::None, false},
    {"release", ScriptVerb::Release, "", 0, Text::None, false},
    {"swipe", ScriptVerb::Swipe, "X1 Y1 X2 Y2 SECONDS", 5, Text::None, true},
    {"restart", ScriptVerb::Restart, "", 0, Text::None, false},
    {"expect-scene", ScriptVerb::ExpectScene, "NAME", 0, Text::Required, false},
    {"expect-log", ScriptVerb::ExpectLog, "TEXT", 0, Text::Required, false},
    {"expect-subtitle", ScriptVerb::ExpectSubtitle, "TEXT", 0, Text::Required, false},
    {"expect-item", ScriptVerb::ExpectItem, "SERIAL", 0, Text::Required, false},
    {"expect-no-item", ScriptVerb::ExpectNoItem, "SERIAL", 0, Text::Required, false},
    {"expect-state", ScriptVerb::ExpectState, "ROOM ID true|false", 0, Text::Required, false,
     ReadRoomState},
    {"expect-save", ScriptVerb::ExpectSave, "", 0, Text::Optional, false, ReadSaveKind},
    {"expect-countdown", ScriptVerb::ExpectCountdown, "MM:SS", 0, Text::Required, false,
     ReadCountdown},
    {"expect-trace", ScriptVerb::ExpectTrace, "EVENT", 0, Text::Required, false},
};

// A '#' starts a comment wherever it stands, so a text argument such as that of expect-log cannot
// contain one. Without a '#' the whole line is kept.
std::string_view WithoutComment(std::string_view line) {
    return line.substr(0, line.find('#'));
}

const Grammar* FindGrammar(std::string_view word) {
    const auto* found = std::find_if(std::begin(kGrammar), std::end(kGrammar),
                                     [word](const Grammar& g) { return g.word == word; });
    return found == std::end(kGrammar) ? nullptr : found;
}

std::string ArgumentCount(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " argument" : " arguments");
}

// Checks one command's arguments; returns an error message, empty when they are good.
std::string ReadArguments(const Grammar& grammar, std::string_view rest, ScriptCommand& command) {
    const std::string word(grammar.word);
    if (grammar.text != Text::None) {
        // The text is stored before readText runs, since that function works on the command alone.
        // Blanks inside the text are kept as written.
        command.text = rest;
        if (rest.empty() && grammar.text == Text::Required) {
            return word + " needs " + std::string(grammar.usage);
        }
        return grammar.readText != nullptr ? grammar.readText(command) : "";
    }
    // The count is checked before any number is parsed, so "tap 10" is refused with "tap expects X
    // Y, got 1 argument".
    const auto words = Words(rest);
    if (words.size() != grammar.numbers) {
        const std::string expected =
            grammar.numbers == 0 ? "no arguments" : std::string(grammar.usage);
        return word + " expects " + expected + ", got " + ArgumentCount(words.size());
    }
    for (std::string_view text : words) {
        const auto number = ParseFiniteNumber(text);
        if (!number) {
            return word + ": " + Quoted(text) + " is not a finite number";
        }
        command.numbers.push_back(*number);
    }
    // The count check above ensures that back() has a number to read. Both 0 and kMaxSeconds are
    // accepted.
    if (grammar.endsWithSeconds &&
        (command.numbers.back() < 0 || command.numbers.back() > kMaxSeconds)) {
        return word + ": SECONDS must be from 0 to " + FormatNumber(kMaxSeconds) + ", not " +
               Quoted(words.back());
    }
    return "";
}

// Parses one non-blank line; returns an error message, empty when the line is good.
std::string ReadCommand(std::string_view line, ScriptCommand& command) {
    // A verb alone on its line has no blank after it; the minimum then turns "not found" into the
    // line's length, which leaves an empty rest.
    const auto verbEnd = std::min(line.find_first_of(kBlanks), line.size());
    const std::string_view verb = line.substr(0, verbEnd);
    const Grammar* grammar = FindGrammar(verb);
    if (grammar == nullptr) {
        return "unknown command " + Quoted(verb);
    }
    command.verb = grammar->verb;
    return ReadArguments(*grammar, Trim(line.substr(verbEnd)), command);
}

} // namespace

Script Script::Parse(std::string_view text, std::string source) {
    Script script;
    script.source_ = std::move(source);
    int lineNumber = 0;
    while (!text.empty()) {
        const auto end = std::min(text.find('\n'), text.size());
        const std::string_view whole = text.substr(0, end);
        const std::string_view line = Trim(WithoutComment(whole));
        // Steps over the newline as well. A last line without one has end equal to the size, and
        // the minimum keeps the step from going past the end.
        text.remove_prefix(std::min(end + 1, text.size()));
        // Counted before blank and comment lines are skipped, so the numbers in messages match the
        // file.
        ++lineNumber;
        const auto refuse = [&](const std::string& error) {
            throw StartupError(script.source_ + ":" + std::to_string(lineNumber) + ": " + error);
        };
        // This test comes before the skip of empty lines, so an overlong line is refused even when
        // it is only a comment.
        if (whole.size() > kMaxLineBytes) {
            refuse("the line is " + std::to_string(whole.size()) + " bytes long, more than " +
                   std::to_string(kMaxLineBytes));
        }
        if (line.empty()) {
            continue;
        }
        ScriptCommand command;
        command.line = lineNumber;
        if (const std::string error = ReadCommand(line, command); !error.empty()) {
            refuse(error);
        }
        script.commands_.push_back(std::move(command));
    }
    return script;
}

Script Script::Load(const std::filesystem::path& path, std::string_view program) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = platform::ReadWholeFile(path, kMaxScriptBytes);
    } catch (const platform::StorageError& error) {
        // Turns a failed read into the error type that parsing also throws, with the path
        // shortened by Quoted if it is long.
        throw StartupError(std::string(program) + ": cannot read the script " +
                           Quoted(path.string()) + ": " + error.what());
    }
    // The path becomes the source name, so a bad command is reported as path, line number and
    // message. The bytes live until Parse has returned.
    return Parse({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, path.string());
}
