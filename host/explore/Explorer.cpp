/*
 * Drives the search level by level and reports what it found. Each state of a level is replayed
 * and expanded in a forked worker, which hands its result back as a JSON file in a temporary
 * directory; the graph and the reports live in the parent alone and change only while results are
 * merged. A level is merged after its last worker has ended, and the states it newly reaches form
 * the next level. Once the levels run out or a bound is met, the graph is asked for soft-locks,
 * the scripts are written and the summary gives the exit code.
 */
#include "host/explore/Explorer.h"

#include "host/headless/StartupError.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// mkdtemp replaces the X characters in the buffer it is given, so the string must be writable and
// holds the real directory name afterwards. The directory is new for each run, so two searches at
// the same time do not share files.
fs::path MakeWorkDir() {
    std::string pattern = (fs::temp_directory_path() / "tarrowden-explore-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw StartupError("tarrowden explore: cannot make a working directory in " +
                           fs::temp_directory_path().string());
    }
    return pattern;
}

// A file that is missing or empty gives an empty string rather than an error. ExpandLevel relies
// on this to tell a worker that died from one that delivered.
std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs `work` in a forked worker that writes its JSON to `result`; the worker's own failures end
// up as an empty result.
template <class Work> pid_t StartWorker(const fs::path& result, Work work) {
    // Output still buffered at the fork would be copied into the child and could be printed twice,
    // so both streams are emptied first.
    std::cout.flush();
    std::cerr.flush();
    const pid_t pid = ::fork();
    if (pid == 0) {
        int status = 0;
        try {
            // The file is opened before work() runs, and the temporary stream closes it at the end
            // of the statement. A throw or a crash inside work() therefore leaves an empty file,
            // and a normal end leaves a complete one before _exit.
            std::ofstream(result) << work().dump();
        } catch (const std::exception& error) {
            std::cerr << "tarrowden explore: worker failed: " << error.what() << '\n';
            status = 1;
        }
        // _exit ends the child without running the destructors and exit handlers it inherited from
        // the parent, so the stream is flushed by hand first.
        std::cerr.flush();
        ::_exit(status);
    }
    return pid;
}

std::string Plural(long count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

Explorer::Explorer(ExploreOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {
    // hardware_concurrency may return 0 when the count is unknown. The max keeps at least one job,
    // without which ExpandLevel would wait for a worker before it had started one.
    jobs_ = options_.jobs > 0 ? options_.jobs
                              : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    setup_.language = options_.language;
    setup_.goal = options_.goal;
    if (options_.from) {
        // Checked before Run makes its working directory, so a mistyped path fails early and
        // leaves nothing behind.
        if (!fs::is_regular_file(*options_.from)) {
            throw StartupError("tarrowden explore: no save file \"" + options_.from->string() +
                               "\"");
        }
        // An absolute path keeps its meaning whatever the current directory is, and it is also the
        // form written into the scripts' headers.
        setup_.from = fs::absolute(*options_.from);
    }
}

int Explorer::Run() {
    start_ = lastProgress_ = std::chrono::steady_clock::now();
    setup_.workDir = MakeWorkDir();
    const fs::path rootDir = setup_.workDir / "root";
    fs::create_directories(rootDir);
    const fs::path rootResult = setup_.workDir / "root.json";
    // The first state is explored in a worker too, and waited for at once, since there is nothing
    // to expand until its result is in the graph.
    int status = 0;
    ::waitpid(StartWorker(rootResult, [&] { return ToJson(ExploreRoot(setup_, rootDir)); }),
              &status, 0);
    const TrialResult root = TrialFromJson(json::parse(ReadText(rootResult)));
    graph_.AddRoot(root);
    for (const Finding& finding : root.findings) {
        Note(finding, root.lines, root.label);
    }
    // The search takes the root to be state 0 of the graph.
    std::vector<int> level{0};
    while (!level.empty()) {
        // Bounds are tested before a level starts. With --depth 2 the levels at depth 0 and 1 are
        // expanded, depth_ reaches 2 and the loop stops as bounded; if the second level reached
        // nothing new, the empty level ends the loop first and the search counts as complete.
        if ((options_.depth && depth_ >= *options_.depth) || OutOfTime()) {
            bounded_ = true;
            break;
        }
        std::vector<int> next;
        ExpandLevel(level, next);
        level = std::move(next);
        ++depth_;
        Progress(depth_, level.size(), true);
    }
    fs::remove_all(setup_.workDir);
    const std::vector<int> softLocks = graph_.SoftLocks();
    WriteScripts(softLocks);
    return Summarise(softLocks, bounded_);
}

// Runs one level: starts a worker per state, gathers the results, then merges them. Both maps are
// local, and `done` is sorted by state id, so merging follows the ids and not the order in which
// workers happen to finish.
void Explorer::ExpandLevel(const std::vector<int>& level, std::vector<int>& next) {
    std::map<pid_t, int> running;
    std::map<int, ExpansionResult> done;
    std::size_t launched = 0;
    auto resultFile = [this](int state) {
        return setup_.workDir / ("state-" + std::to_string(state) + ".json");
    };
    // Waits for whichever child ends next and files its result under the state it was started for.
    // The state's result file and directory are removed right away, so the disk holds little more
    // than the running workers need.
    auto collect = [&] {
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, 0);
        const auto found = running.find(pid);
        if (found == running.end()) {
            return;
        }
        const int state = found->second;
        running.erase(found);
        ExpansionResult result;
        // Set here for the case of an empty result, which carries no state of its own but must
        // still be merged under the right one.
        result.state = state;
        const std::string text = ReadText(resultFile(state));
        if (!text.empty()) {
            result = ExpansionFromJson(json::parse(text));
        } else {
            result.findings.push_back({"crash", "the worker replaying this state died"});
        }
        fs::remove(resultFile(state));
        fs::remove_all(setup_.workDir / ("w" + std::to_string(state)));
        done.emplace(state, std::move(result));
        Progress(depth_, level.size() - done.size(), false);
    };
    for (const int state : level) {
        // Time running out in the middle of a level only stops new workers. Those already started
        // are still collected and merged below, so their work counts.
        if (OutOfTime()) {
            bounded_ = true;
            break;
        }
        while (static_cast<int>(running.size()) >= jobs_) {
            collect();
        }
        // Everything the worker needs is read from the graph before the fork. The graph does not
        // change until the merge, so the path and key are the same however many workers have
        // finished by then.
        const ExpansionTask task{state, graph_.PathTo(state), graph_.state(state).key,
                                 graph_.state(state).frozen};
        const fs::path dir = setup_.workDir / ("w" + std::to_string(state));
        fs::create_directories(dir);
        // The lambda may capture locals by reference, because it runs inside StartWorker, in the
        // child's own copy of this memory.
        running.emplace(
            StartWorker(resultFile(state), [&] { return ToJson(Expand(setup_, task, dir)); }),
            state);
        ++launched;
    }
    while (!running.empty()) {
        collect();
    }
    for (auto& [state, result] : done) {
        MergeState(result);
    }
    // Plain actions first, over the whole level: a state an interrupted action also reaches
    // keeps a plain path, whose replay does not hang on the in-game menu's real-time waits.
    for (const bool interrupted : {false, true}) {
        for (auto& [state, result] : done) {
            MergeTrials(result, interrupted, next);
        }
    }
}

void Explorer::MergeState(const ExpansionResult& result) {
    StateGraph::State& from = graph_.state(result.state);
    // Only the first finding decides: a kind of "replay" there means the worker did not get back
    // to this state, so its actions were not explored from it.
    from.expanded = result.findings.empty() || result.findings.front().kind != "replay";
    // A state left unexplored makes the search bounded, whatever stopped it.
    bounded_ = bounded_ || !from.expanded;
    const std::vector<std::string> path = graph_.PathTo(result.state);
    for (const Finding& finding : result.findings) {
        Note(finding, path, from.label);
    }
}

// Takes only the trials whose interrupted flag matches, so ExpandLevel calls it twice per result.
// Each script is the path to the state followed by the trial's own lines, which makes it playable
// from the start.
void Explorer::MergeTrials(const ExpansionResult& result, bool interrupted,
                           std::vector<int>& next) {
    const std::vector<std::string> path = graph_.PathTo(result.state);
    for (const TrialResult& trial : result.trials) {
        if (trial.interrupted != interrupted) {
            continue;
        }
        std::vector<std::string> script = path;
        script.insert(script.end(), trial.lines.begin(), trial.lines.end());
        for (const Finding& finding : trial.findings) {
            // Counts each sighting, while Note folds equal findings into one report: the same
            // crash in three trials adds 3 here and gives one report seen 3 times.
            crashes_ += finding.kind == "crash" ? 1 : 0;
            Note(finding, script, trial.label);
        }
        const auto [to, fresh] = graph_.AddEdge(result.state, trial);
        // Only a state the graph did not know yet is queued, so none is expanded twice. An ending
        // is marked expanded without being queued, which stops the search there.
        if (fresh) {
            StateGraph::State& reached = graph_.state(to);
            if (reached.ending) {
                reached.expanded = true;
            } else {
                next.push_back(to);
            }
        }
    }
}

// Kind and text together identify a finding. The first sighting keeps its script and label, later
// ones only raise the count, and since levels are merged in order of depth the kept script comes
// from the shallowest level. The order of first sightings is held apart, because the map sorts by
// id.
void Explorer::Note(const Finding& finding, std::vector<std::string> script,
                    const std::string& label) {
    const std::string id = finding.kind + ": " + finding.text;
    auto [it, fresh] = reports_.try_emplace(id);
    if (fresh) {
        it->second = {finding, std::move(script), label, 0};
        reportOrder_.push_back(id);
    }
    ++it->second.seen;
}

void Explorer::Progress(int depth, std::size_t frontier, bool force) {
    const auto now = std::chrono::steady_clock::now();
    // Unforced calls print at most once every two seconds, and a forced line restarts that
    // interval too.
    if (!force && now - lastProgress_ < std::chrono::seconds(2)) {
        return;
    }
    lastProgress_ = now;
    const double elapsed = Elapsed();
    std::ostringstream line;
    line << "explore: depth " << depth << ", " << graph_.size() << " states, " << graph_.edges()
         << " actions, frontier " << frontier << ", " << std::fixed << std::setprecision(1)
         << (elapsed > 0 ? graph_.size() / elapsed : 0.0) << " states/s, " << elapsed << " s";
    err_ << line.str() << '\n';
    err_.flush();
}

double Explorer::Elapsed() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

// Without --seconds there is no limit. With --seconds 0 the limit is met at once, so only the root
// is played and the search ends as bounded.
bool Explorer::OutOfTime() const {
    return options_.seconds && Elapsed() >= *options_.seconds;
}

void Explorer::WriteScripts(const std::vector<int>& softLocks) const {
    if (!options_.out) {
        return;
    }
    fs::create_directories(*options_.out);
    // The scripts of an earlier run would read as this one's.
    for (const auto& entry : fs::directory_iterator(*options_.out)) {
        if (entry.path().extension() == ".script") {
            fs::remove(entry.path());
        }
    }
    // One counter serves both loops below, so the numbers run on: soft-locks come first, as in
    // 001-soft-lock.script, and the findings follow in the order they were first seen.
    int number = 0;
    auto write = [&](const std::string& kind, const std::vector<std::string>& header,
                     const std::vector<std::string>& lines) {
        char name[32];
        std::snprintf(name, sizeof name, "%03d-", ++number);
        std::ofstream file(*options_.out / (name + kind + ".script"));
        for (const std::string& line : header) {
            file << "# " << line << '\n';
        }
        file << "# play in a fresh data directory: tarrowden --data-dir DIR --script FILE\n";
        if (setup_.from) {
            file << "# with the save " << setup_.from->string() << " copied to DIR/"
                 << kSaveInDataDir << '\n';
        }
        for (const std::string& line : lines) {
            file << line << '\n';
        }
    };
    // A soft-locked state whose parent is not soft-locked is where the way to the ending is
    // lost: one script each.
    std::vector<bool> locked(static_cast<std::size_t>(graph_.size()), false);
    for (const int id : softLocks) {
        locked[static_cast<std::size_t>(id)] = true;
    }
    for (const int id : softLocks) {
        const StateGraph::State& state = graph_.state(id);
        // If state 4 was reached from 0 and state 9 from 4, and both 4 and 9 are locked, only 4
        // gets a script: the loss happened on the way into it. A state with a negative parent has
        // nothing before it and gets its own.
        if (state.parent >= 0 && locked[static_cast<std::size_t>(state.parent)]) {
            continue;
        }
        std::vector<std::string> lines = graph_.PathTo(id);
        // The closing line names the scene the state was seen in, so a replay has something to be
        // checked against at its end.
        lines.push_back("expect-scene " + state.scene);
        write("soft-lock",
              {"soft-lock: from here no path reaches " + options_.goal + " without a new game",
               "the last action: " + state.label, "depth " + std::to_string(state.depth)},
              lines);
    }
    for (const std::string& id : reportOrder_) {
        const Report& report = reports_.at(id);
        write(report.finding.kind,
              {report.finding.kind + ": " + report.finding.text, "the last action: " + report.label,
               "seen " + Plural(report.seen, "time", "times")},
              report.script);
    }
}

int Explorer::Summarise(const std::vector<int>& softLocks, bool bounded) {
    // Read once, so the text line and the JSON line show the same time and rate.
    const double elapsed = Elapsed();
    int frozen = 0;
    for (int id = 0; id < graph_.size(); ++id) {
        frozen += graph_.state(id).frozen ? 1 : 0;
    }
    std::map<std::string, int> kinds;
    for (const std::string& id : reportOrder_) {
        // Adds up sightings, not reports: two different crashes seen 3 and 2 times give 5 for that
        // kind.
        kinds[reports_.at(id).finding.kind] += reports_.at(id).seen;
    }
    out_ << "summary: " << graph_.size() << " states, " << graph_.edges() << " actions, depth "
         << depth_ << ", " << std::fixed << std::setprecision(1) << elapsed << " s, "
         << (elapsed > 0 ? graph_.size() / elapsed : 0.0) << " states/s, " << jobs_ << " jobs, "
         << Plural(frozen, "frozen state", "frozen states") << "\n";
    for (const std::string& id : reportOrder_) {
        const Report& report = reports_.at(id);
        out_ << "finding: " << id << " (seen " << Plural(report.seen, "time", "times")
             << "; last action: " << report.label << ")\n";
    }
    std::map<std::string, int> lockedScenes;
    for (const int id : softLocks) {
        ++lockedScenes[graph_.state(id).scene];
    }
    for (const auto& [scene, count] : lockedScenes) {
        out_ << "soft-locks: " << Plural(count, "state", "states") << " in " << scene << '\n';
    }
    if (options_.json) {
        json findings = json::object();
        for (const auto& [kind, count] : kinds) {
            findings[kind] = count;
        }
        out_ << json{{"states", graph_.size()},
                     {"actions", graph_.edges()},
                     {"depth", depth_},
                     {"seconds", elapsed},
                     {"statesPerSecond", elapsed > 0 ? graph_.size() / elapsed : 0.0},
                     {"jobs", jobs_},
                     {"softLocks", softLocks.size()},
                     {"crashes", crashes_},
                     {"frozenStates", frozen},
                     {"findings", findings},
                     {"complete", !bounded}}
                    .dump()
             << '\n';
    }
    out_ << "explore: " << graph_.size() << " states, " << graph_.edges() << " actions, "
         << softLocks.size() << " soft-locks, " << crashes_ << " crashes, "
         << (bounded ? "bounded" : "complete") << '\n';
    // A replay that missed its state is the explorer's own doubt (the game waited on real time,
    // say), not a fault of the game: it is reported, and the state counts as unexplored.
    const bool faults =
        std::any_of(reportOrder_.begin(), reportOrder_.end(),
                    [this](const auto& id) { return reports_.at(id).finding.kind != "replay"; });
    // Being bounded does not change the exit code: a search cut short with nothing found still
    // returns 0, and the last line of output is what tells the two apart.
    return softLocks.empty() && !faults ? 0 : 1;
}
