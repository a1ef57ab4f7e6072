#pragma once

#include "host/explore/ExploreAction.h"
#include "host/explore/GameProbe.h"

#include <optional>
#include <string>
#include <vector>

class HeadlessHost;

// Something wrong seen on the way: its kind ("crash", "input-locked", "stuck", "exception",
// "save-refused", "replay") and one line about it.
struct Finding {
    std::string kind;
    std::string text;
};

// What one action did: the script lines that did it (the waits as long as they took), how it
// ended and the key of the state it reached.
struct TrialResult {
    enum class End { Quiet, Ending, Bound, Failed };

    std::string label;
    std::vector<std::string> lines;
    bool newGame = false;
    End end = End::Failed;
    std::string key;
    std::string scene;
    // Game seconds from the action's last input until the game was quiet again.
    double busySeconds = 0;
    std::vector<Finding> findings;
    // The action was interrupted while it had not settled.
    bool interrupted = false;
    // The line that could not be played, when the end is Failed.
    std::string failedLine;
};

// Plays actions on a running headless game and lets it settle: until it has been quiet for half
// a second, it shows the goal scene, or 120 s of game time have passed without a quiet moment.
class TrialRunner {
public:
    // The host must have started; the runner watches its log for exception lines and failed
    // saves.
    TrialRunner(HeadlessHost& host, std::string language, std::string goal);

    // Plays script lines as they are (a replay); false when one of them could not be played.
    bool Replay(const std::vector<std::string>& lines);
    // Plays the action and settles. With `interruptAt`, the action is interrupted that many
    // seconds after its input by the interrupt `interruptIndex` (game_probe::InterruptActions),
    // unless the game is quiet by then or has no such interrupt (then the end is Failed).
    TrialResult Try(const ExploreAction& action, std::optional<double> interruptAt = {},
                    std::size_t interruptIndex = 0);
    // Settles from here (the run's first state): the wait it took is the one line.
    TrialResult Settle(const std::string& label);

    // The key of the game as it is now.
    std::string CurrentKey() const;

private:
    bool PlayLine(const std::string& line, TrialResult& result);
    // One frame, watched for a lock that lasts too long.
    void Frame(TrialResult& result);
    // Plays frames until the condition holds or the frame limit; true if the condition held.
    template <class Condition> bool RunUntil(Condition done, long frames, TrialResult& result);
    // Plays frames until the game is quiet, shows the goal or the bound; true when quiet.
    bool RunToQuiet(TrialResult& result);
    // Lets the game settle, then puts a still held item back; false if the tap failed.
    bool PutAway(TrialResult& result);
    void SettleInto(TrialResult& result);
    void AddWait(long frames, TrialResult& result);

    // Whether the frame just played leaves the game quiet: not blocked, and nothing under way
    // or the character has not moved for a while (a walk that cannot start waits for ever).
    bool QuietFrame();

    HeadlessHost& host_;
    // What the last frame left going on (read once a frame: the reading is not free).
    game_probe::Activity activity_;
    long stillFrames_ = 0;
    float lastX_ = 0;
    float lastY_ = 0;
    std::string language_;
    std::string goal_;
    // Exception lines and failed saves in the log since the last settling.
    std::vector<Finding> logFindings_;
    long lockedFrames_ = 0;
    bool lockReported_ = false;
};
