#pragma once

#include "host/headless/ScriptCommand.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class ShownUi;

namespace platform {
class Engine;
}

// What an expectation found: whether it was met and the trace text ("scene E1_Menu",
// "FAILED item E1R1Crowbar (not held)").
struct Expected {
    bool met = false;
    std::string text;
};

// Checks a script's expectations against the running game and what the run has shown so far:
// the log, the subtitle lines as shown, the saves written and the screen's countdown.
class Expectations {
public:
    // Reads the engine's scenes and storage and the screen as `shown` last saw it; both must
    // outlive the checks.
    Expectations(platform::Engine& engine, const ShownUi& shown) : engine_(engine), shown_(shown) {}

    // Records what the run shows, in order.
    void LogLine(std::string_view line) { logLines_.emplace_back(line); }
    void SubtitleShown(std::string_view text) { subtitles_.emplace_back(text); }
    void SaveWritten(std::string_view gamePath) { saves_.emplace_back(gamePath); }
    void Traced(std::string_view event) { events_.emplace_back(event); }

    // Checks one expectation command (IsExpectation(command.verb)).
    Expected Check(const ScriptCommand& command);

private:
    Expected Scene(const std::string& name) const;
    Expected Log(const std::string& text) const;
    // A line shown since the last subtitle met; meeting one moves past it, so a script checks
    // lines in the order they show.
    Expected Subtitle(const std::string& text);
    Expected Item(const std::string& serial, bool held) const;
    Expected State(const std::string& room, int id, bool changed) const;
    // A save written since the last save met, readable, finished or not as asked.
    Expected Save(const std::string& kind);
    Expected Countdown(const std::string& text) const;
    // An event traced since the last one met; like subtitles, events are met in order.
    Expected TraceEvent(const std::string& event);

    platform::Engine& engine_;
    const ShownUi& shown_;
    std::vector<std::string> logLines_;
    std::vector<std::string> subtitles_;
    std::size_t subtitlesMet_ = 0;
    std::vector<std::string> saves_;
    std::size_t savesMet_ = 0;
    std::vector<std::string> events_;
    std::size_t eventsMet_ = 0;
};
