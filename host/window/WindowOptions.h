#pragma once

#include "host/headless/HostOptions.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

// How one windowed run is set up: the headless host's options, and the window's own.
struct WindowOptions {
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    // The shared options; without --seconds the run lasts until the window is closed (at most
    // a day of game time), without --screen the window opens at 1280 x 720.
    HostOptions game;
    bool mute = false;
    bool fullscreen = false;
    // Draws into memory instead of a window: no display, no pacing, no sound.
    bool offscreen = false;
    // Lists every picture and sound the episode's scenes use without an asset, instead of
    // playing.
    bool checkAssets = false;
    // Shows each drawn thing's code name over it.
    bool debugLabels = false;
    // Where the last picture of the run is saved (PNG).
    std::optional<std::filesystem::path> screenshot;

    // Reads the arguments after the program name; throws StartupError naming the first bad one.
    static WindowOptions Parse(std::span<const std::string_view> args);

    friend bool operator==(const WindowOptions&, const WindowOptions&) = default;
};
