#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// How one headless run is set up, as read from the command line.
struct HostOptions {
    std::string language = "EN";
    // Unset means Storage::DefaultDataDir().
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> scriptPath;
    double seconds = 10;
    bool trace = false;
    std::optional<std::filesystem::path> traceFile;
    int screenWidth = 1920;
    int screenHeight = 1080;
    bool help = false;

    // Reads the arguments after the program name; throws StartupError naming the first bad one.
    // Parsing stops at --help.
    static HostOptions Parse(std::span<const std::string_view> args);

    friend bool operator==(const HostOptions&, const HostOptions&) = default;
};
