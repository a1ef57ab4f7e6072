#pragma once

#include <string>
#include <vector>

// What one script line asks the host to do.
enum class ScriptVerb { Wait, Tap, TapObject, Press, Drag, Release, Swipe, ExpectScene, ExpectLog };

// One parsed script line: its verb, its numbers in order (coordinates, then seconds) or its
// text (an object name, a scene name or log text), and the line it came from.
struct ScriptCommand {
    ScriptVerb verb = ScriptVerb::Wait;
    std::vector<double> numbers;
    std::string text;
    int line = 0;

    friend bool operator==(const ScriptCommand&, const ScriptCommand&) = default;
};
