#pragma once

#include "host/headless/Expectations.h"
#include "host/headless/HostOptions.h"
#include "host/headless/OutputFile.h"
#include "host/headless/Script.h"
#include "host/headless/ShownUi.h"
#include "host/headless/Trace.h"
#include "platform/engine.h"
#include "platform/event.h"
#include "platform/geometry.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class GameController;

// What a host adds around the frames a run plays: the window host feeds live input, draws and
// paces to real time. The headless host has none.
class FrameHook {
public:
    virtual ~FrameHook() = default;
    // The game has started (its first scene is loaded), before the first frame.
    virtual void Started(platform::Engine& engine) = 0;
    // Before each frame; `scripted` is true while the script feeds the pointer. Returns false to
    // end the run (the window was closed).
    virtual bool BeforeFrame(platform::Engine& engine, bool scripted) = 0;
    // After each frame.
    virtual void AfterFrame(platform::Engine& engine) = 0;
    // The run is over; the engine still holds its last frame.
    virtual void Finished(platform::Engine& engine) = 0;
};

// Plays the game without a window from "PersistentScene": frames of exactly 1/60 s of
// simulated time as fast as the machine allows, input from a script, events in a trace.
class HeadlessHost {
public:
    // Creates the data directory if missing, checks that a file can be created in it, and opens
    // the trace file; throws StartupError when either is unusable. `out` receives the trace (with
    // --trace) and the summary line, `err` every failure.
    HeadlessHost(HostOptions options, std::ostream& out, std::ostream& err);
    // The same run with a hook around every frame; the hook must outlive the host.
    HeadlessHost(HostOptions options, std::ostream& out, std::ostream& err, FrameHook& hook);
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;
    ~HeadlessHost();

    // Runs once: plays the script, then goes on until --seconds (or the game quits); returns
    // the exit code, 0 when nothing failed and 1 otherwise.
    int Run(const Script& script);
    // Calls `observe` after every frame of later runs (a benchmark times the frames with it).
    void ObserveFrames(std::function<void()> observe) { frameObserver_ = std::move(observe); }
    // Calls `watch` with every line the engine logs in later runs.
    void WatchLog(std::function<void(std::string_view)> watch) { logWatcher_ = std::move(watch); }

    // Stepwise play, for a driver that chooses each input from what it sees (the explorer):
    // Start starts the game as Run does, then Play plays one command at a time.
    void Start();
    // Plays one script command; false once the run has stopped (a failed tap-object, a quit).
    bool Play(const ScriptCommand& command);
    // Plays a whole script as Run does, ending with its "script" line.
    void PlayScript(const Script& script);
    // Shuts the engine down as the end of a run does, tracing what that stops; nothing plays
    // afterwards.
    void EndGame();
    // The running game, between Start (or Run) and the end of the run.
    platform::Engine& engine() { return *engine_; }
    int failures() const { return failures_; }
    // Whether the run has stopped: the game quit, a tap-object failed, the window closed or the
    // game ended.
    bool stopped() const { return quit_ || aborted_ || closed_ || !engine_; }

private:
    void StartGame();
    // The player quits: the engine ends, and the game starts again on the same data directory.
    void Restart();
    // Traces every sound and video started, stopped or ended, every save written, every
    // subtitle line as it shows and every hint chosen.
    void TraceTheStory(GameController& controller);
    void Execute(const ScriptCommand& command);
    void TapObject(const ScriptCommand& command);
    void Expect(const ScriptCommand& command);
    void Fail(const ScriptCommand& command, std::string_view kind, const std::string& text);
    void TraceInput(std::string_view what, const std::vector<double>& numbers);

    void Tap(platform::Vec2 screen);
    void Hold(platform::Vec2 screen);
    void Release();
    void Swipe(platform::Vec2 from, platform::Vec2 to, double seconds);
    void RunFrames(std::int64_t count);
    void RunUntilFrame(std::int64_t frame);
    void Frame();

    std::string ActiveSceneName() const;
    std::string Summary() const;
    // Finishes the trace file; false, with one line on stderr, when part of it was not written.
    bool TraceFileWritten();

    HostOptions options_;
    std::ostream& out_;
    std::ostream& err_;
    std::filesystem::path dataDir_;
    std::unique_ptr<OutputFile> traceFile_;
    std::string scriptSource_;
    // Declared before the engine so the lines it logs while shutting down are still traced and
    // recorded.
    std::unique_ptr<Trace> trace_;
    std::unique_ptr<Expectations> expectations_;
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<ShownUi> shown_;
    platform::Subscription sceneLoaded_;
    std::vector<platform::Subscription> storyLines_;
    std::function<void()> frameObserver_;
    std::function<void(std::string_view)> logWatcher_;
    platform::Vec2 pointer_;
    FrameHook* hook_ = nullptr;
    bool scripting_ = false;
    int expectationsMet_ = 0;
    int failures_ = 0;
    bool quit_ = false;
    bool aborted_ = false;
    bool closed_ = false;
};
