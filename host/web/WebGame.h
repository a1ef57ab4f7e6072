#pragma once

#include "host/headless/HeadlessHost.h"
#include "host/headless/PointerQueue.h"

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

// The game as the page plays it: the headless host's run, stepped one frame at a time by the
// page, with the live pointer played as the script's press, drag and release, so a live run
// traces what the same input as a script traces.
class WebGame {
public:
    struct Setup {
        std::string language = "EN";
        int width = 1280;
        int height = 720;
        std::filesystem::path dataDir = "/data";
    };
    // Starts the game; throws StartupError or GameError when it cannot.
    explicit WebGame(const Setup& setup);

    enum class Phase { Down, Move, Up };
    // A pointer event at a pixel of the screen counted from its top-left corner. The first
    // pointer down is the game's one pointer until it goes up; others are ignored.
    void Pointer(int id, Phase phase, platform::Vec2 pixel);
    // One frame: the next live pointer change, else a frame of waiting.
    void Frame();
    // Plays a script's commands at once (frames as the script says); throws StartupError for a
    // bad script.
    void PlayScript(std::string_view text);
    // The screen follows the page's canvas.
    void Resize(int width, int height);
    // Ends the run as the headless host ends one: the engine shuts down, tracing what that
    // stops. Nothing plays afterwards; the trace and errors can still be taken.
    void Stop() { host_->EndGame(); }

    // The trace lines since the last call, and the failures told since the last call.
    std::string TakeTrace() { return Take(trace_); }
    std::string TakeErrors() { return Take(errors_); }
    bool stopped() const { return host_->stopped(); }
    platform::Engine& engine() { return host_->engine(); }

private:
    static std::string Take(std::ostringstream& stream);
    void Play(const ScriptCommand& command);

    std::ostringstream trace_;
    std::ostringstream errors_;
    std::unique_ptr<HeadlessHost> host_;
    PointerQueue pointer_;
    int height_;
    int pointerId_ = -1;
};
