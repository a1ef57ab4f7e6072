/*
 * Judges one script expectation at a time, either against the live game (scene, inventory, room
 * states, save files) or against the lists of what the run has reported so far. Check picks the
 * judge by verb, and a miss comes back as a result, not as an exception. Subtitles, trace events
 * and saves each keep a cursor that moves only when an expectation is met; the other checks keep
 * no position.
 */
#include "host/headless/Expectations.h"

#include "base/GlobalProperties.h"
#include "core/GameController.h"
#include "host/headless/ShownUi.h"
#include "inventory/InventoryManager.h"
#include "platform/engine.h"
#include "save/NrbfReader.h"

#include <algorithm>
#include <variant>

namespace {

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

Expected Met(std::string text) {
    return {true, std::move(text)};
}

Expected Missed(const std::string& text, const std::string& why) {
    return {false, "FAILED " + text + " (" + why + ")"};
}

// Finds `wanted` among the lines after the first `met` of them; meeting it moves past it.
bool MeetInOrder(const std::vector<std::string>& lines, std::size_t& met,
                 const std::string& wanted) {
    // The search starts at the cursor, so lines skipped on the way to a match can't be met later.
    // With lines A, B, A and met 1, a wanted A is found at index 2 and met becomes 3; a wanted B
    // then misses. A miss leaves met as it was.
    const auto found =
        std::find(lines.begin() + static_cast<std::ptrdiff_t>(met), lines.end(), wanted);
    if (found == lines.end()) {
        return false;
    }
    met = static_cast<std::size_t>(found - lines.begin()) + 1;
    return true;
}

const char* TrueOrFalse(bool value) {
    return value ? "true" : "false";
}

} // namespace

Expected Expectations::Check(const ScriptCommand& command) {
    const std::string& text = command.text;
    switch (command.verb) {
    case ScriptVerb::ExpectScene:
        return Scene(text);
    case ScriptVerb::ExpectLog:
        return Log(text);
    case ScriptVerb::ExpectSubtitle:
        return Subtitle(text);
    case ScriptVerb::ExpectItem:
        return Item(text, true);
    case ScriptVerb::ExpectNoItem:
        return Item(text, false);
    case ScriptVerb::ExpectState:
        // Needs two numbers in the command: 4 and 0 ask that state 4 is unchanged, and a non-zero
        // second number asks for changed.
        return State(text, static_cast<int>(command.numbers[0]), command.numbers[1] != 0);
    case ScriptVerb::ExpectSave:
        return Save(text);
    case ScriptVerb::ExpectCountdown:
        return Countdown(text);
    case ScriptVerb::ExpectTrace:
        return TraceEvent(text);
    default:
        return Missed("expectation", "not an expectation");
    }
}

Expected Expectations::Scene(const std::string& name) const {
    const platform::Scene* scene = engine_.scenes().activeScene();
    const std::string active = scene != nullptr ? scene->name() : "(none)";
    if (active != name) {
        return Missed("scene " + name, "active scene: " + active);
    }
    return Met("scene " + name);
}

Expected Expectations::Log(const std::string& text) const {
    // A part of a line is enough, and a match doesn't use the line up, so it can meet several
    // expectations.
    const bool found =
        std::any_of(logLines_.begin(), logLines_.end(),
                    [&](const std::string& line) { return line.find(text) != std::string::npos; });
    if (!found) {
        return Missed("log " + Quoted(text), "no log line so far contains it");
    }
    return Met("log " + Quoted(text));
}

Expected Expectations::Subtitle(const std::string& text) {
    const std::string what = "subtitle " + Quoted(text);
    if (!MeetInOrder(subtitles_, subtitlesMet_, text)) {
        // The cursor never passes the end of the list, so a cursor short of it means there is a
        // line for back() to return.
        return Missed(what, subtitlesMet_ == subtitles_.size()
                                ? "no line shown since the last one met"
                                : "last shown: " + Quoted(subtitles_.back()));
    }
    return Met(what);
}

Expected Expectations::TraceEvent(const std::string& event) {
    const std::string what = "trace " + Quoted(event);
    if (!MeetInOrder(events_, eventsMet_, event)) {
        return Missed(what, "not traced since the last one met");
    }
    return Met(what);
}

Expected Expectations::Item(const std::string& serial, bool held) const {
    const std::string what = std::string(held ? "item " : "no item ") + serial;
    const InventoryManager* inventory = GlobalProperties::Inventory();
    // Without an inventory even a "no item" expectation misses: absence counts only when there is
    // an inventory to ask.
    if (inventory == nullptr) {
        return Missed(what, "no inventory");
    }
    if (inventory->Holds(serial) != held) {
        return Missed(what, held ? "not held" : "held");
    }
    return Met(what);
}

Expected Expectations::State(const std::string& room, int id, bool changed) const {
    const std::string what =
        "state " + room + " " + std::to_string(id) + " " + TrueOrFalse(changed);
    const GameController* controller = GlobalProperties::GameController();
    const auto setting = controller != nullptr ? controller->FindRoomSetting(room) : nullptr;
    if (setting == nullptr) {
        return Missed(what, "no record " + room);
    }
    // A state the record lacks is a miss even when false is expected; it isn't taken as unchanged.
    const RoomState* state = setting->FindState(id);
    if (state == nullptr) {
        return Missed(what, room + " has no state " + std::to_string(id));
    }
    if (state->IsChanged != changed) {
        return Missed(what, std::string("it is ") + TrueOrFalse(state->IsChanged));
    }
    return Met(what);
}

Expected Expectations::Save(const std::string& kind) {
    const std::string what = kind.empty() ? "save" : "save " + kind;
    if (savesMet_ == saves_.size()) {
        return Missed(what, savesMet_ == 0 ? "no save written"
                                           : "no save written since the last one met");
    }
    // Only the newest save is judged. With three written and one met, this reads the third, and
    // meeting it moves the cursor to 3, so the second can't be met afterwards. A miss below leaves
    // the cursor where it was.
    const std::string& path = saves_.back();
    std::vector<std::uint8_t> bytes;
    try {
        bytes = engine_.storage().ReadAll(path);
    } catch (const std::exception& error) {
        return Missed(what, "cannot read " + path + ": " + error.what());
    }
    const auto save = ReadSaveGame(bytes);
    if (const auto* why = std::get_if<std::string>(&save)) {
        return Missed(what, path + " holds no save: " + *why);
    }
    const bool finished = std::get<SaveGame>(save).IsGameFinished;
    // An empty kind takes either; "finished" needs the flag set, and every other word needs it
    // clear.
    if (!kind.empty() && finished != (kind == "finished")) {
        return Missed(what, std::string("the save says the game is ") +
                                (finished ? "finished" : "unfinished"));
    }
    savesMet_ = saves_.size();
    return Met(what + " " + path);
}

Expected Expectations::Countdown(const std::string& text) const {
    // An empty countdown is compared as the word hidden, so a script can expect that none shows.
    const std::string shown = shown_.countdown().empty() ? "hidden" : shown_.countdown();
    if (shown != text) {
        return Missed("countdown " + text, "shown: " + shown);
    }
    return Met("countdown " + text);
}
