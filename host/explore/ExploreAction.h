#pragma once

#include <string>
#include <vector>

// One thing a player does, as the script lines that do it. A line "until quiet" is not a script
// line: the runner plays frames until the game is quiet and writes the wait it took.
struct ExploreAction {
    // A short name for the report ("tap Door", "use Tile (3) on Van").
    std::string label;
    std::vector<std::string> lines;
    // The action starts a new game, which no path to the ending may use.
    bool newGame = false;
    // The action waits for the countdown to run out before the game settles.
    bool waitsForCountdown = false;
};

// The script lines that tap an object by name.
std::vector<std::string> TapLines(const std::string& objectName);
