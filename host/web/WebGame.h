#pragma once

#include "host/headless/HeadlessHost.h"
#include "host/headless/PointerQueue.h"
#include "host/scene/AssetManifest.h"
#include "host/scene/SceneDrawer.h"
#include "host/web/DrawList.h"
#include "platform/event.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// The game as the page plays it: the headless host's run, stepped one frame at a time by the
// page, with the live pointer played as the script's press, drag and release, so a live run
// traces what the same input as a script traces. It draws each frame as a draw list and tells
// the sounds started and stopped.
class WebGame {
public:
    struct Setup {
        std::string language = "EN";
        int width = 1280;
        int height = 720;
        std::filesystem::path dataDir = "/data";
    };
    // The folder the page serves the episode's pictures and sounds from, as the module's file
    // system names it (the manifest rides there; the files themselves are the page's).
    static constexpr std::string_view kAssetRoot = "/game";

    // Starts the game; throws StartupError or GameError when it cannot.
    explicit WebGame(const Setup& setup);
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;
    ~WebGame();

    enum class Phase { Down, Move, Up };
    // A pointer event at a pixel of the screen counted from its top-left corner. The first
    // pointer down is the game's one pointer until it goes up; others are ignored.
    void Pointer(int id, Phase phase, platform::Vec2 pixel);
    // Escape, as the window takes it: a tap where EscapeTapPoint says, when the pointer is free.
    void Escape();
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

    // The current frame's draw list (DrawList's JSON); "[]" once stopped.
    std::string Draw();
    // The sounds started and stopped since the last call, as JSON:
    // ["start", voice, file or null, continuous, gain] and ["stop", voice]; a voice is a source
    // and clip, the file relative to kAssetRoot.
    std::string TakeSounds();
    // The save file's path in the module's file system, or "" once stopped.
    std::string SavePath() const;
    // Puts a save file in place of the game's, whole, through the storage layer (the same
    // atomic replacement as the game's own saves): the text of why not (not a save the game
    // reads, not written), else empty. The game reads it when it next starts.
    std::string ReplaceSave(std::span<const std::uint8_t> bytes);

    // The trace lines since the last call, and the failures told since the last call.
    std::string TakeTrace() { return Take(trace_); }
    std::string TakeErrors() { return Take(errors_); }
    bool stopped() const { return host_->stopped(); }
    platform::Engine& engine() { return host_->engine(); }

private:
    static std::string Take(std::ostringstream& stream);
    void Play(const ScriptCommand& command);
    // Listens to the running engine's sounds (again after the game restarts).
    void FollowSounds();
    void Sounded(const char* what, const platform::AudioSource& source,
                 const platform::AudioClip& clip);

    std::ostringstream trace_;
    std::ostringstream errors_;
    std::unique_ptr<HeadlessHost> host_;
    PointerQueue pointer_;
    AssetManifest assets_;
    DrawList list_;
    SceneDrawer drawer_;
    nlohmann::json sounds_ = nlohmann::json::array();
    std::vector<platform::Subscription> soundLines_;
    const platform::Engine* heard_ = nullptr;
    int height_;
    int pointerId_ = -1;
};
