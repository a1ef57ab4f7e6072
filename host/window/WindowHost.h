#pragma once

#include "host/headless/HeadlessHost.h"
#include "host/scene/SceneDrawer.h"
#include "host/window/PointerFeed.h"
#include "host/window/SdlPainter.h"
#include "host/window/SoundPlayer.h"
#include "host/window/WindowOptions.h"

#include <SDL.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>

// What the window adds to a headless run: the picture of every frame in a window, live input
// from the mouse and touch screen once the script is done, sound, and pacing to 60 frames per
// second of real time; with --offscreen only the picture of the last frame, in memory.
class WindowHost final : public FrameHook {
public:
    // Opens the window (or the offscreen picture) at the options' screen size; throws
    // StartupError when no window can be opened. `err` hears why the sound is off.
    WindowHost(const WindowOptions& options, std::ostream& err);
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;
    ~WindowHost() override;

    void Started(platform::Engine& engine) override;
    bool BeforeFrame(platform::Engine& engine, bool scripted) override;
    void AfterFrame(platform::Engine& engine) override;
    void Finished(platform::Engine& engine) override;

    // Saves the latest picture as a PNG file; throws std::runtime_error when it cannot.
    void SaveScreenshot(const std::filesystem::path& file) const;
    // The last frame's picture (32-bit RGB, rows top-down) once the run is finished offscreen or
    // with a screenshot wanted.
    const SDL_Surface& picture() const { return *picture_; }

private:
    SDL_Point OutputSize() const;
    void OnKey(const SDL_KeyboardEvent& key, platform::Engine& engine, bool scripted);
    void FollowWindowSize(platform::Engine& engine) const;
    // Escape: opens the in-game menu in a room; while it shows, goes back a page or resumes.
    void ToggleInGameMenu(platform::Engine& engine);
    void ToggleFullscreen();
    void Pace();

    bool offscreen_;
    bool keepPicture_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* picture_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlPainter> painter_;
    std::unique_ptr<SceneDrawer> drawer_;
    std::unique_ptr<SoundPlayer> sound_;
    PointerFeed pointer_;
    std::chrono::steady_clock::time_point nextFrame_;
    bool fullscreen_ = false;
    // Where the window was before it filled the display.
    SDL_Rect windowed_{};
};
