/*
 * Plays an action's script lines on the host, then runs the game frame by frame until it is quiet,
 * shows the goal or hits a time bound. What was played, waits included, is gathered in the result
 * as script lines, and the state reached is observed and turned into its key. Each frame refreshes
 * one shared activity reading, from which the quiet and lock counters are kept. Log findings
 * collect on the side and join the result when it settles.
 */
#include "host/explore/TrialRunner.h"

#include "host/explore/GameProbe.h"
#include "host/explore/StateKey.h"
#include "host/headless/HeadlessHost.h"
#include "host/headless/Numbers.h"
#include "host/headless/Script.h"
#include "platform/engine.h"

#include <cstdlib>

namespace {

// Half a second without anything under way is a quiet moment.
constexpr long kQuietFrames = 30;
// No quiet moment for this long ends the settling: longer than any cut-scene of the episode.
constexpr long kSettleBoundFrames = 120 * 60;
// A walk or interaction that has not moved the character for this long waits for nothing a
// player does not do: the game is as quiet as it gets.
constexpr long kStalledFrames = 3 * 60;
// Input locked this long outside a cut-scene is reported.
constexpr long kLockLimitFrames = 90 * 60;
// The countdown runs 5 minutes at most.
constexpr long kCountdownBoundFrames = 330 * 60;

// Frame plays this single step, so the game can be looked at after each frame instead of at the
// end of a long wait.
const ScriptCommand kOneFrame{ScriptVerb::Wait, {kFrameSeconds}, "", 0};

} // namespace

TrialRunner::TrialRunner(HeadlessHost& host, std::string language, std::string goal)
    : host_(host), language_(std::move(language)), goal_(std::move(goal)) {
    // The callback holds `this`, so the runner must stay at its address while the host may still
    // log. Findings wait in logFindings_ because no result is at hand when a line arrives.
    host_.WatchLog([this](std::string_view line) {
        if (line.starts_with("error in ")) {
            logFindings_.push_back({"exception", std::string(line)});
        } else if (line.starts_with("game not saved")) {
            logFindings_.push_back({"save-failed", std::string(line)});
        }
    });
}

bool TrialRunner::Replay(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        const Script script = Script::Parse(line, "replay");
        for (const ScriptCommand& command : script.commands()) {
            if (!host_.Play(command)) {
                return false;
            }
        }
    }
    return true;
}

bool TrialRunner::PlayLine(const std::string& line, TrialResult& result) {
    const Script script = Script::Parse(line, "explore");
    const int failures = host_.failures();
    for (const ScriptCommand& command : script.commands()) {
        // Either sign is a failure: Play refuses the command, or the host's failure count has
        // moved. The line joins the result only after its last command has passed, so result.lines
        // holds lines that played in full.
        if (!host_.Play(command) || host_.failures() != failures) {
            result.failedLine = line;
            return false;
        }
    }
    result.lines.push_back(line);
    return true;
}

// Call it once per frame played: it advances the still count and the last position. The positions
// are compared exactly, so the smallest move restarts the count, as does a blocked frame. A walk
// under way is accepted as quiet from the 180th still frame on.
bool TrialRunner::QuietFrame() {
    const game_probe::Activity& activity = activity_;
    const bool still = activity.agentX == lastX_ && activity.agentY == lastY_;
    stillFrames_ = still && !activity.blocked ? stillFrames_ + 1 : 0;
    lastX_ = activity.agentX;
    lastY_ = activity.agentY;
    return !activity.blocked && still && !activity.acting &&
           (!activity.underway || stillFrames_ >= kStalledFrames);
}

void TrialRunner::Frame(TrialResult& result) {
    host_.Play(kOneFrame);
    platform::Engine& engine = host_.engine();
    activity_ = game_probe::ReadActivity(engine);
    // Counts blocked frames in a row; one free frame starts it again. The limit is 90 * 60 = 5400,
    // so the 5401st is the first that can be reported. lockReported_ is not reset, which keeps
    // this to one finding per runner.
    lockedFrames_ = activity_.blocked ? lockedFrames_ + 1 : 0;
    // Whether it is a cut-scene is asked only once the lock has lasted: the look-up is not free.
    if (lockedFrames_ > kLockLimitFrames && !lockReported_ && !game_probe::InCutScene(engine)) {
        lockReported_ = true;
        result.findings.push_back(
            {"input-locked", "no input taken for 90 s of game time outside a cut-scene in " +
                                 game_probe::Observe(engine).scene});
    }
}

template <class Condition>
bool TrialRunner::RunUntil(Condition done, long frames, TrialResult& result) {
    long played = 0;
    // Tested before the first frame too, so a condition that already holds plays nothing and adds
    // no wait.
    bool held = done();
    while (!held && played < frames) {
        Frame(result);
        ++played;
        held = done();
    }
    AddWait(played, result);
    return held;
}

void TrialRunner::AddWait(long frames, TrialResult& result) {
    // Frames played one at a time become a single wait line, 90 frames being 1.5 s. Without it a
    // replay would give the next input too early.
    if (frames > 0) {
        result.lines.push_back("wait " + FormatNumber(static_cast<double>(frames) * kFrameSeconds));
    }
}

bool TrialRunner::RunToQuiet(TrialResult& result) {
    platform::Engine& engine = host_.engine();
    long idle = 0;
    long played = 0;
    // The goal is looked for before each frame, so a game already showing it plays none.
    while (played < kSettleBoundFrames && !game_probe::AtGoal(engine, goal_)) {
        Frame(result);
        ++played;
        // The quiet frames must be consecutive: a pause of 29 between two steps of an interaction
        // does not end the settling.
        idle = QuietFrame() ? idle + 1 : 0;
        if (idle >= kQuietFrames) {
            break;
        }
    }
    AddWait(played, result);
    // The closing quiet frames are taken off: 130 played with the last 30 idle leave 100, about
    // 1.67 s.
    result.busySeconds = static_cast<double>(played - idle) * kFrameSeconds;
    return idle >= kQuietFrames;
}

bool TrialRunner::PutAway(TrialResult& result) {
    // The slot is read only after settling, when the action has done what it does to the item. No
    // quiet moment or an empty slot is not a failure; there is just nothing to tap.
    if (!RunToQuiet(result) || !game_probe::HoldsItem()) {
        return true;
    }
    return PlayLine("tap-object UsingSlot", result);
}

void TrialRunner::SettleInto(TrialResult& result) {
    platform::Engine& engine = host_.engine();
    const bool quiet = RunToQuiet(result);
    // Asked first, because RunToQuiet also returns false at the goal and the ending would
    // otherwise be reported as stuck.
    if (game_probe::AtGoal(engine, goal_)) {
        result.end = TrialResult::End::Ending;
    } else if (quiet) {
        result.end = TrialResult::End::Quiet;
    } else {
        result.end = TrialResult::End::Bound;
        result.findings.push_back({"stuck", "no quiet moment for 120 s of game time in " +
                                                game_probe::Observe(engine).scene});
    }
    const game_probe::Observation seen = game_probe::Observe(engine);
    result.key = StateKey(seen);
    result.scene = seen.scene;
    // Being set is enough, whatever the value.
    if (std::getenv("TARROWDEN_EXPLORE_KEYS") != nullptr) {
        result.findings.push_back({"keytext", StateKeyText(seen)});
    }
    if (seen.saveFile.starts_with("refused")) {
        result.findings.push_back({"save-refused", "the auto-save is refused: " + seen.saveFile});
    }
    result.findings.insert(result.findings.end(), logFindings_.begin(), logFindings_.end());
    logFindings_.clear();
}

TrialResult TrialRunner::Try(const ExploreAction& action, std::optional<double> interruptAt,
                             std::size_t interruptIndex) {
    TrialResult result;
    result.label = action.label;
    result.newGame = action.newGame;
    // Drops what was logged since the last settling, such as by a trial that returned early, so it
    // is not blamed on this action.
    logFindings_.clear();
    for (const std::string& line : action.lines) {
        if (!(line == kPutAway ? PutAway(result) : PlayLine(line, result))) {
            // Returning before SettleInto leaves the end at its default, Failed, and the key
            // empty.
            return result;
        }
    }
    platform::Engine& engine = host_.engine();
    if (action.waitsForCountdown) {
        // The outcome is not used: whether the countdown stopped or the frame limit came first,
        // the trial goes on.
        RunUntil([&engine] { return !game_probe::CountdownRunning(engine); }, kCountdownBoundFrames,
                 result);
    }
    if (interruptAt) {
        const long frames = FramesFor(*interruptAt);
        long idle = 0;
        // Thirty quiet checks in a row mean the action has settled and there is nothing to
        // interrupt. A limit of 15 frames makes at most 16 checks, so so early an interrupt is
        // never skipped for this.
        if (RunUntil(
                [&] {
                    idle = QuietFrame() ? idle + 1 : 0;
                    return idle >= kQuietFrames;
                },
                frames, result)) {
            return result;
        }
        const std::vector<ExploreAction> interrupts =
            game_probe::InterruptActions(engine, language_);
        // Here, as when the game was already quiet, `interrupted` is false and failedLine is
        // empty, which tells this end from a line that could not be played.
        if (interruptIndex >= interrupts.size()) {
            return result;
        }
        const ExploreAction& interrupt = interrupts[interruptIndex];
        result.interrupted = true;
        result.label += " / at " + FormatNumber(*interruptAt) + " s " + interrupt.label;
        for (const std::string& line : interrupt.lines) {
            if (!PlayLine(line, result)) {
                return result;
            }
        }
    }
    SettleInto(result);
    return result;
}

TrialResult TrialRunner::Settle(const std::string& label) {
    TrialResult result;
    result.label = label;
    // Unlike Try, nothing is cleared beforehand, so findings logged earlier, as while the game
    // started, are reported with this state.
    SettleInto(result);
    return result;
}

std::string TrialRunner::CurrentKey() const {
    return StateKey(game_probe::Observe(host_.engine()));
}
