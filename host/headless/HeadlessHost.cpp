/*
 * Runs the game by simulated frames, feeding it pointer input from a script and tracing what it
 * does. The script verbs that take game time end in Frame, which steps the engine, checks what the
 * screen shows and notes when the run must stop. StartGame builds engine, trace, screen watcher
 * and expectations afresh and subscribes to the game's events; Restart drops the old engine and
 * calls it again. Failed commands are counted, not thrown, and Run turns the count into the exit
 * code, while an unusable data directory or trace file throws StartupError from the constructor.
 */
#include "host/headless/HeadlessHost.h"

#include "base/GameGlobalProperties.h"
#include "base/GlobalProperties.h"
#include "content/episode1/scenes/Episode1Scenes.h"
#include "core/GameController.h"
#include "core/ProcessWideValues.h"
#include "host/headless/Numbers.h"
#include "host/headless/PrintableLine.h"
#include "host/headless/StartupError.h"
#include "host/headless/TapTarget.h"
#include "interaction/Interaction.h"
#include "inventory/InventoryManager.h"
#include "platform/audio.h"
#include "platform/render.h"
#include "platform/skeleton.h"
#include "platform/ui.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace {

std::filesystem::path ChosenDataDir(const HostOptions& options) {
    if (options.dataDir) {
        return *options.dataDir;
    }
    try {
        return platform::Storage::DefaultDataDir();
    } catch (const platform::StorageError& error) {
        throw StartupError(options.program + ": no data directory: " + error.what());
    }
}

// Whether a file can be created in the directory: creates and removes a probe.
std::error_code ProbeWriting(const std::filesystem::path& dir) {
    // The process id keeps two hosts probing the same directory apart, and O_EXCL makes an
    // existing file of that name an error instead of opening it.
    const std::filesystem::path probe = dir / (".write-probe-" + std::to_string(::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return {errno, std::generic_category()};
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

void CreateDataDir(const std::filesystem::path& dir, const std::string& program) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (!error && !std::filesystem::is_directory(dir, error)) {
        error = std::make_error_code(std::errc::not_a_directory);
    }
    // A directory that already exists may still refuse new files, which the checks above don't
    // show, so a real file is tried.
    if (!error) {
        error = ProbeWriting(dir);
    }
    if (error) {
        throw StartupError(program + ": cannot use the data directory \"" + dir.string() +
                           "\": " + error.message());
    }
}

std::string Plural(std::int64_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

platform::Vec2 PointAt(const std::vector<double>& numbers, std::size_t first) {
    return {static_cast<float>(numbers[first]), static_cast<float>(numbers[first + 1])};
}

} // namespace

// ChosenDataDir reads the member options_, as the parameter has been moved from by then; options_
// must therefore stay declared before dataDir_. The trace file is opened here, so a bad path is
// refused before a game starts.
HeadlessHost::HeadlessHost(HostOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err), dataDir_(ChosenDataDir(options_)) {
    CreateDataDir(dataDir_, options_.program);
    if (options_.traceFile) {
        try {
            traceFile_ = std::make_unique<OutputFile>(*options_.traceFile);
        } catch (const platform::StorageError& error) {
            throw StartupError(options_.program + ": cannot write the trace file \"" +
                               options_.traceFile->string() + "\": " + error.what());
        }
    }
}

HeadlessHost::HeadlessHost(HostOptions options, std::ostream& out, std::ostream& err,
                           FrameHook& hook)
    : HeadlessHost(std::move(options), out, err) {
    hook_ = &hook;
}

HeadlessHost::~HeadlessHost() = default;

int HeadlessHost::Run(const Script& script) {
    scriptSource_ = script.source();
    StartGame();
    PlayScript(script);
    // The target is a frame number of the current engine, not an extra stretch: if
    // options_.seconds comes to 600 frames and the script used 400, 200 more run; if it used 700,
    // none do.
    RunUntilFrame(FramesFor(options_.seconds));
    if (hook_ != nullptr) {
        hook_->Finished(*engine_);
    }
    // Taken before EndGame because it reads the engine's clock and scene, which are gone
    // afterwards.
    const std::string summary = Summary();
    EndGame();
    out_ << summary << '\n';
    // Finished only after the engine is destroyed, so that the file is still open for lines traced
    // during the teardown. A trace that can't be written makes the exit code 1 even without
    // failures.
    const bool traced = TraceFileWritten();
    return failures_ == 0 && traced ? 0 : 1;
}

bool HeadlessHost::TraceFileWritten() {
    const std::error_code error = traceFile_ ? traceFile_->Finish() : std::error_code();
    if (error) {
        err_ << PrintableLine(options_.program + ": cannot write the trace file \"" +
                              options_.traceFile->string() + "\": " + error.message())
             << '\n';
    }
    return !error;
}

void HeadlessHost::EndGame() {
    engine_.reset();
}

void HeadlessHost::Start() {
    StartGame();
}

// The answer says whether the run can go on, not whether the command succeeded: a failed
// expectation only adds to failures_, while a failed tap-object also sets aborted_.
bool HeadlessHost::Play(const ScriptCommand& command) {
    if (!stopped()) {
        Execute(command);
    }
    return !stopped();
}

// The restart is traced while the old trace_ and its clock still exist. The subscriptions go
// before the engine, since StartGame only appends to storyLines_ and would otherwise add to the
// old ones. The new engine gets the same data directory and the totals of met and failed
// expectations carry on, but Expectations starts with empty lists, so nothing recorded before a
// restart can be met after it.
void HeadlessHost::Restart() {
    trace_->Add("restart", "");
    storyLines_.clear();
    sceneLoaded_ = {};
    engine_.reset();
    StartGame();
}

void HeadlessHost::StartGame() {
    // Each run is a program start, even when tests run several in one process.
    ResetProcessWideValues();
    engine_ =
        std::make_unique<platform::Engine>(dataDir_, std::make_unique<platform::SystemClock>());
    // The order follows the references: the trace needs the engine's time, the screen watcher
    // needs the trace, and the expectations need both engine and screen.
    trace_ = std::make_unique<Trace>(engine_->time());
    shown_ = std::make_unique<ShownUi>(*trace_);
    expectations_ = std::make_unique<Expectations>(*engine_, *shown_);
    trace_->AddListener([this](std::string_view event) { expectations_->Traced(event); });
    if (options_.trace) {
        trace_->AddSink(out_);
    }
    if (traceFile_) {
        trace_->AddSink(traceFile_->stream());
    }
    // The log sink and the scene subscription are in place before the first scene loads, so that
    // its log lines and its name are caught.
    engine_->log().SetSink([this](std::string_view line) {
        expectations_->LogLine(line);
        trace_->Add("log", line);
        if (logWatcher_) {
            logWatcher_(line);
        }
    });
    sceneLoaded_ = engine_->scenes().sceneLoaded.Subscribe(
        [this](const std::string& name) { trace_->Add("scene", name); });
    engine_->input().SetScreenSize(options_.screenWidth, options_.screenHeight);
    RegisterEpisode1Scenes(engine_->scenes(), engine_->layers());
    if (!engine_->scenes().LoadSceneNow("PersistentScene")) {
        throw platform::GameError("the game has no scene \"PersistentScene\"");
    }
    GameController* controller = GlobalProperties::GameController();
    if (controller == nullptr) {
        throw platform::GameError("\"PersistentScene\" has no GameController");
    }
    controller->Language = options_.language;
    TraceTheStory(*controller);
    if (hook_ != nullptr) {
        hook_->Started(*engine_);
    }
}

void HeadlessHost::TraceTheStory(GameController& controller) {
    auto sound = [this](const char* what) {
        return [this, what](const platform::AudioSource&, const platform::AudioClip& clip) {
            trace_->Add("sound", std::string(what) + " " + clip.name);
        };
    };
    platform::AudioSystem& audio = engine_->audio();
    storyLines_.push_back(audio.started.Subscribe(sound("start")));
    storyLines_.push_back(audio.stopped.Subscribe(sound("stop")));
    storyLines_.push_back(audio.ended.Subscribe(sound("end")));
    auto video = [this](const char* what) {
        return [this, what](const platform::VideoPlayer&, const platform::VideoClip& clip) {
            trace_->Add("video", std::string(what) + " " + clip.name);
        };
    };
    platform::VideoSystem& videos = engine_->video();
    storyLines_.push_back(videos.started.Subscribe(video("start")));
    storyLines_.push_back(videos.stopped.Subscribe(video("stop")));
    storyLines_.push_back(videos.ended.Subscribe(video("end")));
    storyLines_.push_back(GameGlobalProperties::HintChosen().Subscribe(
        [this](const std::string& english, const std::string& persian) {
            trace_->Add("hint", "EN \"" + english + "\" FA \"" + persian + "\"");
        }));
    storyLines_.push_back(controller.GameSaved.Subscribe([this](const std::string& path) {
        expectations_->SaveWritten(path);
        trace_->Add("save", path);
    }));
    // Language is read when a line shows, not when subscribing, so the trace follows a change
    // during play.
    storyLines_.push_back(controller.SubtitleShown.Subscribe(
        [this, &controller](const GameController::Dialog& line, const std::string& shown) {
            expectations_->SubtitleShown(shown);
            trace_->Add("subtitle", line.characterSerial + " " + controller.Language + " \"" +
                                        shown + "\" " + FormatNumber(line.Time) + " s");
        }));
    storyLines_.push_back(platform::SkeletonAnimation::SlotChanged.Subscribe(
        [this](const platform::SkeletonAnimation& skeleton, const platform::SkeletonSlot& slot) {
            trace_->Add("skeleton", skeleton.gameObject().name + " " + slot.name + " \"" +
                                        slot.attachment + "\" alpha " + FormatNumber(slot.color.a));
        }));
    storyLines_.push_back(Interaction::Reported.Subscribe(
        [this](std::string_view kind, const std::string& what) { trace_->Add(kind, what); }));
    if (InventoryManager* inventory = GlobalProperties::Inventory()) {
        storyLines_.push_back(inventory->ItemsChanged.Subscribe([this](std::string_view change,
                                                                       const std::string& serial) {
            trace_->Add("inventory", std::string(change) + (serial.empty() ? "" : " " + serial));
        }));
    }
}

void HeadlessHost::PlayScript(const Script& script) {
    scripting_ = true;
    for (const ScriptCommand& command : script.commands()) {
        // Checked before each command, so a stop is traced with the line of the first command not
        // run, and a stop during the last command still traces "end". Both ways out clear
        // scripting_, which Frame hands to the hook.
        if (stopped()) {
            trace_->Add("script", "stopped before line " + std::to_string(command.line));
            scripting_ = false;
            return;
        }
        Execute(command);
    }
    scripting_ = false;
    if (!script.commands().empty()) {
        trace_->Add("script", "end");
    }
}

void HeadlessHost::Execute(const ScriptCommand& command) {
    if (IsExpectation(command.verb)) {
        Expect(command);
        return;
    }
    // The indexes below rely on the command carrying enough numbers: one for wait, two for tap,
    // press and drag, five for swipe (two points, then the seconds).
    const std::vector<double>& n = command.numbers;
    switch (command.verb) {
    case ScriptVerb::Wait:
        RunFrames(FramesFor(n[0]));
        return;
    case ScriptVerb::Tap:
        TraceInput("tap", n);
        Tap(PointAt(n, 0));
        return;
    case ScriptVerb::TapObject:
        TapObject(command);
        return;
    case ScriptVerb::Press:
        TraceInput("press", n);
        Hold(PointAt(n, 0));
        return;
    case ScriptVerb::Drag:
        TraceInput("drag", n);
        // The same call as a press: after an earlier press the pointer is still down, so the game
        // sees it move; without one, the drag itself puts it down.
        Hold(PointAt(n, 0));
        return;
    case ScriptVerb::Release:
        TraceInput("release", n);
        Release();
        return;
    case ScriptVerb::Swipe:
        TraceInput("swipe", n);
        Swipe(PointAt(n, 0), PointAt(n, 2), n[4]);
        return;
    case ScriptVerb::Restart:
        Restart();
        return;
    default:
        return;
    }
}

void HeadlessHost::TapObject(const ScriptCommand& command) {
    const std::string& name = command.text;
    const TapTarget target = FindTapTarget(engine_->scenes().FindAll(name));
    if (!target.tappable()) {
        Fail(command, "input", "tap-object FAILED " + Excerpt(name) + " (" + target.why + ")");
        aborted_ = true;
        return;
    }
    TraceInput("tap-object " + name, {target.point.x, target.point.y});
    Tap(target.point);
}

void HeadlessHost::Expect(const ScriptCommand& command) {
    const Expected result = expectations_->Check(command);
    if (!result.met) {
        Fail(command, "expect", result.text);
        return;
    }
    ++expectationsMet_;
    trace_->Add("expect", "ok " + result.text);
}

void HeadlessHost::Fail(const ScriptCommand& command, std::string_view kind,
                        const std::string& text) {
    ++failures_;
    err_ << PrintableLine(scriptSource_) << ':' << command.line << ": " << trace_->Line(kind, text)
         << '\n';
    trace_->Add(kind, text);
}

void HeadlessHost::TraceInput(std::string_view what, const std::vector<double>& numbers) {
    std::string text(what);
    for (double number : numbers) {
        text += " " + FormatNumber(number);
    }
    trace_->Add("input", text);
}

// Takes two frames, one with the pointer down and one with it up; setting both before a single
// frame would leave only the second.
void HeadlessHost::Tap(platform::Vec2 screen) {
    Hold(screen);
    Release();
}

void HeadlessHost::Hold(platform::Vec2 screen) {
    pointer_ = screen;
    engine_->input().SetPointer(true, screen);
    Frame();
}

void HeadlessHost::Release() {
    engine_->input().SetPointer(false, pointer_);
    Frame();
}

void HeadlessHost::Swipe(platform::Vec2 from, platform::Vec2 to, double seconds) {
    // At least one step, which keeps the division below from being by zero and lets even the
    // shortest swipe reach its end.
    const std::int64_t steps = std::max<std::int64_t>(1, FramesFor(seconds));
    Hold(from);
    for (std::int64_t step = 1; step <= steps && !stopped(); ++step) {
        // Each point is worked out from the start, so rounding doesn't add up. From x 100 to 300
        // in 4 steps gives 150, 200, 250 and 300; with the first press and the release the swipe
        // takes 6 frames.
        Hold(from + (to - from) * (static_cast<float>(step) / static_cast<float>(steps)));
    }
    Release();
}

void HeadlessHost::RunFrames(std::int64_t count) {
    RunUntilFrame(engine_->time().frameCount() + count);
}

void HeadlessHost::RunUntilFrame(std::int64_t frame) {
    // A frame number already reached runs nothing. stopped() is tested too, because Frame returns
    // without stepping the engine once the run has stopped, and the loop would never end.
    while (!stopped() && engine_->time().frameCount() < frame) {
        Frame();
    }
}

void HeadlessHost::Frame() {
    if (stopped()) {
        return;
    }
    // The hook may refuse the frame, which closes the run before the engine steps. Otherwise the
    // screen is checked right after the step, so the observer and AfterFrame run once that check
    // is done. Quitting is looked at last, so the frame in which the game quits is still observed
    // in full.
    if (hook_ != nullptr && !hook_->BeforeFrame(*engine_, scripting_)) {
        closed_ = true;
        trace_->Add("closed", "");
        return;
    }
    engine_->Frame(kFrameSeconds);
    shown_->Check();
    if (frameObserver_) {
        frameObserver_();
    }
    if (hook_ != nullptr) {
        hook_->AfterFrame(*engine_);
    }
    if (engine_->application().quitRequested()) {
        quit_ = true;
        trace_->Add("quit", "");
    }
}

std::string HeadlessHost::ActiveSceneName() const {
    const platform::Scene* scene = engine_->scenes().activeScene();
    return scene != nullptr ? scene->name() : "(none)";
}

// Frames, time and scene come from the current engine, so after a restart they leave out the play
// before it, while the two totals cover the whole run. One reason for stopping is told: a quit
// comes before a failed tap-object, and that before a closed window.
std::string HeadlessHost::Summary() const {
    char time[32];
    std::snprintf(time, sizeof time, "%.3f s", engine_->time().unscaledTime());
    std::string summary = "summary: " + Plural(engine_->time().frameCount(), "frame", "frames");
    summary += ", " + std::string(time) + " simulated, scene " + ActiveSceneName() + ", " +
               Plural(expectationsMet_, "expectation met", "expectations met") + ", " +
               Plural(failures_, "failure", "failures");
    if (quit_) {
        summary += ", stopped: the game quit";
    } else if (aborted_) {
        summary += ", stopped: a tap-object failed";
    } else if (closed_) {
        summary += ", stopped: the window was closed";
    }
    return summary;
}
