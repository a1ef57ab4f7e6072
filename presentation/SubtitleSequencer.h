#pragma once

#include "base/Dialog.h"
#include "platform/component.h"

class GameControllerBase;

#include <functional>
#include <string>
#include <vector>

// Shows a sequence of subtitle lines one after another in the box "SubtitleContainer", each for
// its own time with its speaker's portrait, in the owner's language. It runs on its owner's
// routines and end-of-frame step and tells its owner when a line shows and when a sequence has
// run out.
class SubtitleSequencer {
public:
    // Called when a line becomes visible, with the text shown in the current language.
    using LineShown = std::function<void(const Dialog&, const std::string&)>;
    // Called when a sequence has run out.
    using SequenceEnded = std::function<void()>;

    SubtitleSequencer(GameControllerBase& owner, LineShown lineShown, SequenceEnded ended);

    // Whether Hide may hide the sequence being shown; set by each Show.
    static inline bool canBeSkipped = true;
    std::vector<Dialog> dialogs;
    // The line to show next; -1 when stopped.
    int currentSubTitleindex = -1;
    // Start the line routine at the end of this frame.
    bool showSubtitle = false;
    // End the current line at the end of this frame.
    bool subtitleSkipped = false;

    // Finds the subtitle box, empties its text and hides it.
    void FindBox();
    // Replaces any sequence in progress with subs, from its first line at the end of the frame.
    void Show(bool canSkip, std::vector<Dialog> subs);
    // Whether the subtitle box is shown.
    bool IsBoxOpen() const;
    // Ends the current line at the end of this frame; the next starts at the end of the next one.
    void Skip() { subtitleSkipped = true; }
    // Hides the box and stops the sequence, unless it cannot be skipped.
    void Hide();
    // Hides the box and stops the sequence, skippable or not.
    void StopAll();
    // The owner's end-of-frame step: starts a requested line, ends a skipped one.
    void EndOfFrame();

private:
    platform::Routine ShowSubtitleLine(unsigned sequence);
    void ShowLine(const Dialog& line);
    void ShowPortrait(const Dialog& line) const;
    void CloseDialogBox();

    GameControllerBase& owner_;
    LineShown lineShown_;
    SequenceEnded ended_;
    platform::Weak<platform::GameObject> subtitleContainer;
    platform::RoutineHandle subtitleRoutine_;
    // Counts the sequences shown, so a line routine advances only its own sequence.
    unsigned sequence_ = 0;
};
