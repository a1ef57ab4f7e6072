#pragma once

#include <string>
#include <vector>

// What one script line asks the host to do.
enum class ScriptVerb {
    Wait,
    Tap,
    TapObject,
    Press,
    Drag,
    Release,
    Swipe,
    Restart,
    ExpectScene,
    ExpectLog,
    ExpectSubtitle,
    ExpectItem,
    ExpectNoItem,
    ExpectState,
    ExpectSave,
    ExpectCountdown,
    ExpectTrace,
};

// Whether the verb checks the game rather than giving it input.
constexpr bool IsExpectation(ScriptVerb verb) {
    return verb >= ScriptVerb::ExpectScene;
}

// One parsed script line: its verb, its numbers in order (coordinates, then seconds) or its
// text (an object name, a scene name, log or subtitle text, a serial, a room), and the line it
// came from. expect-state keeps its room as the text and its id and 1 (true) or 0 as numbers.
struct ScriptCommand {
    ScriptVerb verb = ScriptVerb::Wait;
    std::vector<double> numbers;
    std::string text;
    int line = 0;

    friend bool operator==(const ScriptCommand&, const ScriptCommand&) = default;
};
