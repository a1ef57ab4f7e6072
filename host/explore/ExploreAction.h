#pragma once

#include <optional>
#include <string>
#include <vector>

inline constexpr const char* kPutAway = "put away";

// One thing a player does, as the script lines that do it. A line "put away" is not a script
// line: the runner lets the game settle and, if an item is still held, taps the using slot to
// put it back.
struct ExploreAction {
    // A short name for the report ("tap Door", "use Tile (3) on Van").
    std::string label;
    std::vector<std::string> lines;
    // The action starts a new game, which no path to the ending may use.
    bool newGame = false;
    // The action waits for the countdown to run out before the game settles.
    bool waitsForCountdown = false;
    // The player quits the game (and starts it again).
    bool quits = false;
    // The held item the action chooses and uses, if any.
    std::optional<std::string> item = std::nullopt;
};

// The script lines that tap an object by name.
std::vector<std::string> TapLines(const std::string& objectName);
