#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// How `tarrowden explore` runs, as read from its command line.
struct ExploreOptions {
    // Games played at once; 0 means one per core.
    int jobs = 0;
    std::optional<std::filesystem::path> from;
    std::optional<std::filesystem::path> out;
    bool json = false;
    // Bounds: the deepest level expanded, and the wall-clock seconds after which no new state
    // is expanded.
    std::optional<int> depth;
    std::optional<double> seconds;
    std::string language = "EN";
    std::string goal = "E1_Ending";
    bool help = false;

    // Reads the arguments after "explore"; throws StartupError naming the first bad one.
    static ExploreOptions Parse(std::span<const std::string_view> args);
};

extern const std::string_view kExploreHelp;
