/*
 * Turns the arguments of the explore mode into an ExploreOptions value and holds its help text.
 * Parse walks the arguments once from left to right, and two helpers check and convert the numbers
 * it hands them. A bad argument ends the walk with a StartupError, so a caller gets either a full
 * set of options or none. What no argument sets keeps the default from the struct.
 */
#include "host/explore/ExploreOptions.h"

#include "host/headless/Numbers.h"
#include "host/headless/PrintableLine.h"
#include "host/headless/StartupError.h"

#include <cmath>

const std::string_view kExploreHelp = R"help(usage: tarrowden explore [OPTIONS]

Searches the episode's states breadth first, from a new game (or a save), playing every action a
player has in each quiet moment (input free, nothing under way): each tap on an object, each
tile chosen, the keypads' codes and a wrong one, the passages, opening and closing the inventory,
pausing and resuming, quitting and resuming the save, letting the countdown run out, and taps
1, 20 and 40 s into each action's walk, line or cut-scene (pause and resume, a door, a tile).
After each action the game plays until it is quiet again, shows the ending, or 120 s pass.

It reports every state from which no path reaches the goal without a new game (soft-locks;
quitting and resuming, and a game over's reload, are paths), every crash or sanitizer report,
input not taken for 90 s outside a cut-scene, no quiet moment for 120 s, exception lines in the
log, saves that fail and saves the reader refuses.

Options:
  --jobs N        games played at once (default: one per core)
  --from FILE     start from this save (behind the menu's resume) instead of a new game
  --out DIR       write the shortest input script to each finding there, ready for
                  `tarrowden --script`
  --json          print the summary as one line of JSON before the last line
  --depth N       expand no state deeper than N actions
  --seconds N     expand no new state after N seconds of wall-clock time
  --goal SCENE    the scene that counts as the ending (default E1_Ending); the search stops
                  there, so a part of the episode can be judged alone (--goal E1_R2: room 1)
  --lang EN|FA    the game's language (default EN)
  --help          print this text

While it runs, stderr shows a progress line. The last line of stdout reads
"explore: S states, A actions, L soft-locks, C crashes, complete" ("bounded" when a bound
stopped it). Exit codes: 0 nothing found, 1 a finding, 2 bad options.
)help";

namespace {

// Takes zero and fractions, but neither negative numbers nor text that ParseFiniteNumber rejects:
// --seconds 0.5 passes and --seconds -1 throws. The option's name is passed in only for the
// message.
double Number(std::string_view option, std::string_view text) {
    const auto value = ParseFiniteNumber(text);
    if (!value || *value < 0) {
        throw StartupError("tarrowden explore: " + std::string(option) +
                           " expects a number of at least 0, not \"" + PrintableLine(text) + "\"");
    }
    return *value;
}

// Builds on Number, so the value is already known to be at least 0 here. Comparing with floor
// refuses fractions: 2.5 has floor 2 and throws, 3 passes. The ceiling of 1e6 is tested before the
// cast, which keeps the result well inside the range of int.
int WholeNumber(std::string_view option, std::string_view text) {
    const double value = Number(option, text);
    if (value != std::floor(value) || value > 1e6) {
        throw StartupError("tarrowden explore: " + std::string(option) +
                           " expects a whole number, not \"" + PrintableLine(text) + "\"");
    }
    return static_cast<int>(value);
}

} // namespace

ExploreOptions ExploreOptions::Parse(std::span<const std::string_view> args) {
    ExploreOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Returns at once, so arguments after --help are not looked at, while a bad one before it
        // has already thrown.
        if (arg == "--help") {
            options.help = true;
            return options;
        }
        if (arg == "--json") {
            options.json = true;
            continue;
        }
        // Past --help and --json each option takes a value, so an argument standing last is an
        // error whether or not its name is known. That is why the message names both cases.
        if (i + 1 >= args.size()) {
            throw StartupError("tarrowden explore: unknown option or missing value: \"" +
                               PrintableLine(arg) + "\"");
        }
        // The increment steps over the value, so the loop's own ++i lands on the next option: with
        // --jobs 4 --lang FA, i is 0, then 1 here, then 2 for --lang.
        const std::string_view value = args[++i];
        if (arg == "--jobs") {
            options.jobs = WholeNumber(arg, value);
        } else if (arg == "--from") {
            options.from = std::filesystem::path(value);
        } else if (arg == "--out") {
            options.out = std::filesystem::path(value);
        } else if (arg == "--depth") {
            options.depth = WholeNumber(arg, value);
        } else if (arg == "--seconds") {
            options.seconds = Number(arg, value);
        } else if (arg == "--goal") {
            options.goal = std::string(value);
        } else if (arg == "--lang") {
            if (value != "EN" && value != "FA") {
                throw StartupError("tarrowden explore: --lang expects EN or FA, not \"" +
                                   PrintableLine(value) + "\"");
            }
            options.language = std::string(value);
        } else {
            throw StartupError("tarrowden explore: unknown option \"" + PrintableLine(arg) + "\"");
        }
    }
    return options;
}
