#include "host/explore/Expansion.h"

#include "host/explore/GameProbe.h"
#include "host/headless/HeadlessHost.h"
#include "host/headless/HostOptions.h"

#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The moments after an action's input at which its cut-scene, line or walk is interrupted.
constexpr double kInterruptSeconds[] = {1, 20, 40};
// The interrupts tried at each moment (game_probe::InterruptActions).
constexpr std::size_t kInterruptKinds = 3;

constexpr const char* kEnds[] = {"quiet", "ending", "bound", "failed"};

std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The files of a data directory, to put back after each try.
using DirSnapshot = std::map<std::string, std::string>;

DirSnapshot Snapshot(const fs::path& dir) {
    DirSnapshot files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), dir).string()] = ReadText(entry.path());
        }
    }
    return files;
}

// Empties the directory rather than replacing it: the game's storage holds the data directory
// open, and writes into a removed one would fail.
void Restore(const fs::path& dir, const DirSnapshot& files) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        fs::remove_all(entry.path());
    }
    for (const auto& [name, text] : files) {
        fs::create_directories((dir / name).parent_path());
        WriteText(dir / name, text);
    }
}

void SeedDataDir(const ExploreSetup& setup, const fs::path& data) {
    fs::remove_all(data);
    fs::create_directories(data);
    if (setup.from) {
        const fs::path save = data / kSaveInDataDir;
        fs::create_directories(save.parent_path());
        fs::copy_file(*setup.from, save);
    }
}

HostOptions GameOptions(const ExploreSetup& setup, const fs::path& data) {
    HostOptions options;
    options.language = setup.language;
    options.dataDir = data;
    return options;
}

// Whether a script line chooses in the inventory window (a tile or its page button).
bool IsInventoryLine(const std::string& line) {
    return line.find("Tile (") != std::string::npos ||
           line.find("InventoryNextPage") != std::string::npos;
}

// A sanitizer's report in a try's error output, or "".
std::string SanitizerReport(const std::string& errors) {
    for (const char* mark : {"ERROR: AddressSanitizer", "runtime error:", "ERROR: LeakSanitizer"}) {
        if (const auto at = errors.find(mark); at != std::string::npos) {
            const auto start = errors.rfind('\n', at);
            const auto from = start == std::string::npos ? 0 : start + 1;
            return errors.substr(from, errors.find('\n', at) - from);
        }
    }
    return "";
}

// Runs `body` in a forked copy of this process, its result written to a file; a copy that dies,
// exits badly or reports a sanitizer error becomes a crash finding.
TrialResult Forked(const fs::path& dir, const std::string& label,
                   const std::function<TrialResult()>& body) {
    const fs::path out = dir / "trial.json";
    const fs::path err = dir / "trial.err";
    fs::remove(out);
    std::cout.flush();
    std::cerr.flush();
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::dup2(fd, STDERR_FILENO);
        }
        int status = 0;
        try {
            WriteText(out, ToJson(body()).dump());
        } catch (...) {
            status = 3;
        }
        std::cerr.flush();
        ::_exit(status);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::string errors = ReadText(err);
    TrialResult result;
    if (fs::exists(out)) {
        result = TrialFromJson(json::parse(ReadText(out)));
    } else {
        result.label = label;
    }
    std::string why = SanitizerReport(errors);
    if (WIFSIGNALED(status)) {
        why = "killed by signal " + std::to_string(WTERMSIG(status)) + (why.empty() ? "" : ": ") +
              why;
    } else if (WEXITSTATUS(status) != 0 && why.empty()) {
        why = "exit status " + std::to_string(WEXITSTATUS(status));
    }
    if (!why.empty()) {
        result.end = TrialResult::End::Bound;
        result.findings.push_back({"crash", why});
    }
    return result;
}

} // namespace

json ToJson(const TrialResult& trial) {
    json findings = json::array();
    for (const Finding& finding : trial.findings) {
        findings.push_back({{"kind", finding.kind}, {"text", finding.text}});
    }
    return {{"label", trial.label},
            {"lines", trial.lines},
            {"newGame", trial.newGame},
            {"end", kEnds[static_cast<int>(trial.end)]},
            {"key", trial.key},
            {"scene", trial.scene},
            {"busy", trial.busySeconds},
            {"findings", findings},
            {"failedLine", trial.failedLine},
            {"interrupted", trial.interrupted}};
}

TrialResult TrialFromJson(const json& j) {
    TrialResult trial;
    trial.label = j.at("label");
    trial.lines = j.at("lines").get<std::vector<std::string>>();
    trial.newGame = j.at("newGame");
    const std::string end = j.at("end");
    for (int i = 0; i < 4; ++i) {
        if (end == kEnds[i]) {
            trial.end = static_cast<TrialResult::End>(i);
        }
    }
    trial.key = j.at("key");
    trial.scene = j.at("scene");
    trial.busySeconds = j.at("busy");
    trial.failedLine = j.at("failedLine");
    trial.interrupted = j.at("interrupted");
    for (const json& finding : j.at("findings")) {
        trial.findings.push_back({finding.at("kind"), finding.at("text")});
    }
    return trial;
}

json ToJson(const ExpansionResult& result) {
    json trials = json::array();
    for (const TrialResult& trial : result.trials) {
        trials.push_back(ToJson(trial));
    }
    json findings = json::array();
    for (const Finding& finding : result.findings) {
        findings.push_back({{"kind", finding.kind}, {"text", finding.text}});
    }
    return {{"state", result.state}, {"trials", trials}, {"findings", findings}};
}

ExpansionResult ExpansionFromJson(const json& j) {
    ExpansionResult result;
    result.state = j.at("state");
    for (const json& trial : j.at("trials")) {
        result.trials.push_back(TrialFromJson(trial));
    }
    for (const json& finding : j.at("findings")) {
        result.findings.push_back({finding.at("kind"), finding.at("text")});
    }
    return result;
}

TrialResult ExploreRoot(const ExploreSetup& setup, const fs::path& dir) {
    const fs::path data = dir / "data";
    SeedDataDir(setup, data);
    std::ostringstream quiet;
    HeadlessHost host(GameOptions(setup, data), quiet, quiet);
    host.Start();
    TrialRunner runner(host, setup.language, setup.goal);
    return runner.Settle("start");
}

ExpansionResult Expand(const ExploreSetup& setup, const ExpansionTask& task, const fs::path& dir) {
    ExpansionResult result;
    result.state = task.state;
    const fs::path data = dir / "data";
    SeedDataDir(setup, data);
    std::ostringstream quiet;
    HeadlessHost host(GameOptions(setup, data), quiet, quiet);
    host.Start();
    TrialRunner runner(host, setup.language, setup.goal);
    if (!runner.Replay(task.path) || runner.CurrentKey() != task.key) {
        result.findings.push_back(
            {"replay", "replaying the path does not reach the same state (the game is not "
                       "deterministic here)"});
        return result;
    }
    const DirSnapshot files = Snapshot(data);
    const std::vector<ExploreAction> actions =
        game_probe::QuietActions(host.engine(), setup.language);
    const bool inputFree =
        !game_probe::Observe(host.engine()).inputLocked && !game_probe::CloseUpOpen(host.engine());
    // Whether each held item could be put in the using slot: an item whose every use fails at
    // the window's tiles or page button is out of reach for good.
    struct ItemReach {
        int tried = 0;
        int outOfReach = 0;
    };
    std::map<std::string, ItemReach> reaches;
    auto attempt = [&](const ExploreAction& action, std::optional<double> at, std::size_t kind) {
        TrialResult trial = Forked(dir, action.label, [&] { return runner.Try(action, at, kind); });
        Restore(data, files);
        const bool played = trial.end != TrialResult::End::Failed;
        if (action.item) {
            ItemReach& reach = reaches[*action.item];
            ++reach.tried;
            reach.outOfReach += played || !IsInventoryLine(trial.failedLine) ? 0 : 1;
        }
        const double busy = played ? trial.busySeconds : 0.0;
        if (played) {
            result.trials.push_back(std::move(trial));
        }
        return busy;
    };
    // A new game is the search's first step from the menu, never a way on later.
    const bool newGameAllowed = task.state == 0 && !setup.from;
    for (const ExploreAction& action : actions) {
        if ((action.newGame && !newGameAllowed) || (task.frozen && !action.quits)) {
            continue;
        }
        const double busy = attempt(action, std::nullopt, 0);
        for (const double at : kInterruptSeconds) {
            if (at >= busy) {
                break;
            }
            for (std::size_t kind = 0; kind < kInterruptKinds; ++kind) {
                attempt(action, at, kind);
            }
        }
    }
    // Judged only with the room's input free and no close-up open: one over the window (the
    // board's, say)
    // keeps the tiles from a tap until it is closed, which is no loss.
    for (const auto& [serial, reach] : reaches) {
        if (inputFree && reach.tried > 0 && reach.outOfReach == reach.tried) {
            result.findings.push_back(
                {"item-out-of-reach", "the held item " + serial +
                                          " cannot be put in the using slot: no tile of the "
                                          "inventory window shows it"});
        }
    }
    return result;
}
