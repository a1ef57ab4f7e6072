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
    // The program the messages are told under.
    std::string program = "tarrowden";

    // The largest screen a run draws: each side at most kMaxScreenSide pixels, and no more
    // pixels than an 8K screen.
    static constexpr int kMaxScreenSide = 7680;
    static constexpr long kMaxScreenPixels = 7680L * 4320L;

    // Reads the arguments after the program name; throws StartupError naming the first bad one,
    // told under the program's name. Parsing stops at --help.
    static HostOptions Parse(std::span<const std::string_view> args,
                             std::string_view program = "tarrowden");

    friend bool operator==(const HostOptions&, const HostOptions&) = default;
};
