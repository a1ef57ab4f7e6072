#pragma once

#include "host/explore/TrialRunner.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

// Where the game keeps its auto-save inside a data directory.
inline constexpr const char* kSaveInDataDir =
    "Kelvanorrish/Tarrowden/E1/SaveGame/Tarrowden_E1_SaveGame_AutoSave000.sg";

// How every game of a search is set up.
struct ExploreSetup {
    std::string language = "EN";
    // The scene that counts as the ending.
    std::string goal = "E1_Ending";
    // A save the search starts from, copied into each game's data directory.
    std::optional<std::filesystem::path> from;
    // Where the games' data directories and results go.
    std::filesystem::path workDir;
};

// One state to expand: the lines from the start that reach it and the key they should reach.
struct ExpansionTask {
    int state = 0;
    std::vector<std::string> path;
    std::string key;
    // The state froze: only quitting is tried from it (a frozen game takes no other input, and
    // each try would wait out its 120 s).
    bool frozen = false;
};

// What expanding a state found: each action tried from it (failed ones left out) and what went
// wrong on the way there.
struct ExpansionResult {
    int state = 0;
    std::vector<TrialResult> trials;
    std::vector<Finding> findings;
};

nlohmann::json ToJson(const TrialResult& trial);
TrialResult TrialFromJson(const nlohmann::json& json);
nlohmann::json ToJson(const ExpansionResult& result);
ExpansionResult ExpansionFromJson(const nlohmann::json& json);

// Plays the start of a search in this process: a new game settled in the menu (with `from`, the
// saved game waiting behind the menu's resume). The root's trial.
TrialResult ExploreRoot(const ExploreSetup& setup, const std::filesystem::path& dir);

// Replays the task's path in a fresh game in `dir`, then tries every action a player has there,
// each in a forked copy of the game, so every try starts from the same state. A try that dies
// or trips a sanitizer is a crash finding.
ExpansionResult Expand(const ExploreSetup& setup, const ExpansionTask& task,
                       const std::filesystem::path& dir);
