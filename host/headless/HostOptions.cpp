/*
 * Turns command-line words into a HostOptions, or throws StartupError at the first word it cannot
 * use. Parse walks the arguments once: it handles --help and --trace itself and looks up every
 * other word in a table that pairs an option name with a setter. The setter checks the word that
 * follows and stores it. Every refusal goes through Refuse, which puts the program name in front,
 * so Parse stores that name before a setter can run. An option given twice keeps its last value.
 */
#include "host/headless/HostOptions.h"

#include "host/headless/Numbers.h"
#include "host/headless/StartupError.h"

#include <algorithm>
#include <charconv>

namespace {

[[noreturn]] void Refuse(std::string_view program, const std::string& message) {
    const std::string name(program);
    throw StartupError(name + ": " + message + " (see " + name + " --help)");
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

void SetLanguage(HostOptions& options, std::string_view value) {
    if (value != "EN" && value != "FA") {
        Refuse(options.program, "--lang must be EN or FA, not " + Quoted(value));
    }
    options.language = value;
}

void SetSeconds(HostOptions& options, std::string_view value) {
    // The whole text must be a number, and both limits are inclusive: "86400" passes, while "0.01"
    // parses but lies below 1/60 and is refused.
    const auto seconds = ParseFiniteNumber(value);
    // Less than a frame would run no frame at all.
    if (!seconds || *seconds < kFrameSeconds || *seconds > kMaxSeconds) {
        Refuse(options.program,
               "--seconds must be a number of at least 1/60 (one frame) and at most " +
                   FormatNumber(kMaxSeconds) + ", not " + Quoted(value));
    }
    options.seconds = *seconds;
}

// Digits must fill the whole text. "800px" stops early, an empty text or one too big for int gives
// an error, and "-5" parses but falls below 1, so each of these yields nothing.
std::optional<int> ParseScreenSide(std::string_view text) {
    int side = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, side);
    if (error != std::errc{} || stop != end || side < 1 || side > HostOptions::kMaxScreenSide) {
        return std::nullopt;
    }
    return side;
}

void SetScreen(HostOptions& options, std::string_view value) {
    // Only the first 'x' splits the value: "800x600x2" leaves "600x2" as the height, which is
    // refused. Sides are checked singly and then together, so 7680x7680 fails although each side
    // is in range: 58982400 pixels are more than 33177600.
    const auto x = value.find('x');
    const auto width = ParseScreenSide(value.substr(0, x));
    // Without an 'x' the width above was read from the whole value, so the height must be left
    // unset here for "800" to be refused.
    const auto height =
        x == std::string_view::npos ? std::nullopt : ParseScreenSide(value.substr(x + 1));
    // A larger screen would only cost gigabytes of picture and crawl.
    if (!width || !height || long{*width} * *height > HostOptions::kMaxScreenPixels) {
        Refuse(options.program, "--screen must be WIDTHxHEIGHT in pixels, each side 1 to " +
                                    std::to_string(HostOptions::kMaxScreenSide) +
                                    " and at most 7680x4320 in all, not " + Quoted(value));
    }
    options.screenWidth = *width;
    options.screenHeight = *height;
}

void SetDataDir(HostOptions& options, std::string_view value) {
    options.dataDir = std::filesystem::path(value);
}

void SetScript(HostOptions& options, std::string_view value) {
    options.scriptPath = std::filesystem::path(value);
}

void SetTraceFile(HostOptions& options, std::string_view value) {
    options.traceFile = std::filesystem::path(value);
}

// An option that takes a value. valueName is what the message asks for when the value is missing;
// set checks the value and throws before storing a bad one.
struct ValueOption {
    std::string_view name;
    std::string_view valueName;
    void (*set)(HostOptions&, std::string_view);
};

constexpr ValueOption kValueOptions[] = {
    {"--lang", "EN or FA", SetLanguage},     {"--data-dir", "a directory", SetDataDir},
    {"--script", "a file", SetScript},       {"--seconds", "a number of seconds", SetSeconds},
    {"--screen", "WIDTHxHEIGHT", SetScreen}, {"--trace-file", "a file", SetTraceFile},
};

const ValueOption* FindValueOption(std::string_view name) {
    const auto* found = std::find_if(std::begin(kValueOptions), std::end(kValueOptions),
                                     [name](const ValueOption& o) { return o.name == name; });
    return found == std::end(kValueOptions) ? nullptr : found;
}

// A following word that is empty or is itself an option is a forgotten value.
bool IsValue(std::span<const std::string_view> args, std::size_t index) {
    return index < args.size() && !args[index].empty() && !args[index].starts_with("--");
}

} // namespace

HostOptions HostOptions::Parse(std::span<const std::string_view> args, std::string_view program) {
    HostOptions options;
    options.program = program;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Words before --help have already been checked and may have thrown; words after it are
        // not looked at.
        if (arg == "--help") {
            options.help = true;
            return options;
        }
        if (arg == "--trace") {
            options.trace = true;
            continue;
        }
        const ValueOption* option = FindValueOption(arg);
        if (option == nullptr) {
            Refuse(program, arg.starts_with("-") ? "unknown option " + Quoted(arg)
                                                 : "unexpected argument " + Quoted(arg));
        }
        // Only a leading "--" marks a forgotten value, so "--seconds -5" gets past this test and
        // is refused by SetSeconds for its range.
        if (!IsValue(args, i + 1)) {
            Refuse(program, std::string(arg) + " needs a value: " + std::string(option->valueName));
        }
        // Stepping i here consumes the value, so the loop does not read it again as an option.
        option->set(options, args[++i]);
    }
    return options;
}
