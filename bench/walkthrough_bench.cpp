// The whole-episode walkthrough played in-process: how many simulated seconds and frames a wall
// second plays, and what a frame of the busiest room costs. A second benchmark runs the headless
// program on the same walkthrough and reports its peak resident memory.
#include "host/headless/HeadlessHost.h"
#include "host/headless/HostOptions.h"
#include "host/headless/Script.h"
#include "platform/engine.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace {

const std::filesystem::path kWalkthrough = std::filesystem::path(TARROWDEN_SOURCE_DIR) /
                                           "content/episode1/walkthrough/everything.en.script";

using Clock = std::chrono::steady_clock;

struct RoomFrames {
    double seconds = 0;
    std::int64_t frames = 0;
};

// Emptying the directory first matters because the benchmarks return early on an error, before
// their own clean-up, and can leave files behind for the next run.
std::filesystem::path FreshDir(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Wall time of every frame, by the scene active after it.
class FrameTimes {
public:
    // Must be called right before a run. Otherwise the first frame would be charged with the
    // set-up time since the previous run's last frame.
    void Start() { last_ = Clock::now(); }
    void Frame() {
        const auto now = Clock::now();
        const platform::Scene* scene = platform::Engine::Current().scenes().activeScene();
        // The map creates a zeroed entry on first sight of a scene, and the frame count is raised
        // straight after, so no stored entry has zero frames and Busiest can divide by the count.
        RoomFrames& room = rooms_[scene != nullptr ? scene->name() : "(none)"];
        room.seconds += std::chrono::duration<double>(now - last_).count();
        ++room.frames;
        last_ = now;
    }
    // The room scene ("E1_R…") whose frames cost most on average, and that cost in seconds.
    std::pair<std::string, double> Busiest() const {
        // Compares averages, not totals: 200 frames in 0.5 s cost 2.5 ms each and beat 1000 frames
        // in 1 s at 1 ms each. If no scene name has the room prefix, the result is an empty name
        // and 0.
        std::pair<std::string, double> busiest{"", 0};
        for (const auto& [name, room] : rooms_) {
            const double cost = room.seconds / static_cast<double>(room.frames);
            if (name.starts_with("E1_R") && cost > busiest.second) {
                busiest = {name, cost};
            }
        }
        return busiest;
    }

private:
    Clock::time_point last_;
    std::map<std::string, RoomFrames> rooms_;
};

void EverythingWalkthrough(benchmark::State& state) {
    const Script script = Script::Load(kWalkthrough);
    const auto dir = FreshDir("tarrowden-walkthrough-bench");
    double simulated = 0;
    double frames = 0;
    // Lives outside the loop, so the room averages cover the frames of all iterations together.
    FrameTimes times;
    for (auto _ : state) {
        // Clearing the data folder and building the host are kept out of the measured time. The
        // folder is removed so that files from the previous iteration do not carry over into this
        // one.
        state.PauseTiming();
        std::filesystem::remove_all(dir / "Kelvanorrish");
        HostOptions options;
        options.dataDir = dir;
        options.seconds = 1.0 / 60;
        // Both streams are declared before the host and so are destroyed after it.
        std::ostringstream out;
        std::ostringstream err;
        HeadlessHost host(options, out, err);
        host.ObserveFrames([&times] { times.Frame(); });
        state.ResumeTiming();
        times.Start();
        if (host.Run(script) != 0) {
            state.SkipWithError(("the walkthrough failed: " + err.str()).c_str());
            return;
        }
        const auto summary = out.str();
        // The 9 is the length of the marker "summary: ", which leaves the index at the frame
        // count; stod then reads the number and stops at the first character that does not belong
        // to it.
        const auto framesAt = summary.find("summary: ") + 9;
        const double runFrames = std::stod(summary.substr(framesAt));
        frames += runFrames;
        // Sixty frames make one simulated second, so 36000 frames add 600.
        simulated += runFrames / 60;
    }
    const auto [room, cost] = times.Busiest();
    // A rate counter is divided by the elapsed time, which UseRealTime makes wall time. 600
    // simulated seconds played in 5 real ones show as 120.
    state.counters["simulated_x_real"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["frames_per_s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["busiest_room_frame_us"] = cost * 1e6;
    state.SetLabel("busiest room " + room);
    std::filesystem::remove_all(dir);
}
BENCHMARK(EverythingWalkthrough)->Unit(benchmark::kMillisecond)->UseRealTime();

// Runs the headless program on the walkthrough and reports its peak resident set.
void HeadlessPeakMemory(benchmark::State& state) {
    const auto dir = FreshDir("tarrowden-walkthrough-rss");
    const std::string program = TARROWDEN_BINARY;
    const std::string script = kWalkthrough.string();
    const std::string data = dir.string();
    long peakKb = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir / "Kelvanorrish");
        // The array borrows the character data of the three strings above, so they must outlive
        // the spawn call. The closing null pointer marks the end of the arguments.
        const char* args[] = {program.c_str(), "--data-dir", data.c_str(), "--script",
                              script.c_str(),  "--seconds",  "0.02",       nullptr};
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        // Only descriptor 1 is redirected, so the child's error output still reaches the terminal.
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        const int spawned = posix_spawn(&child, program.c_str(), &quiet, nullptr,
                                        const_cast<char**>(args), environ);
        posix_spawn_file_actions_destroy(&quiet);
        // posix_spawn returns the error number itself, or 0 on success; it does not return -1 and
        // set errno.
        if (spawned != 0) {
            state.SkipWithError("cannot start the headless program");
            return;
        }
        int status = 0;
        rusage usage{};
        // wait4 reaps this one child and returns its own resource usage, so the benchmark process
        // and earlier children do not enter the figure. A child ended by a signal fails the
        // WIFEXITED test and counts as a failure, like a non-zero exit code.
        if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("the headless walkthrough failed");
            return;
        }
        peakKb = std::max(peakKb, usage.ru_maxrss);
    }
    // Linux gives ru_maxrss in kilobytes, so 204800 becomes 200 MB. The value is the highest of
    // the iterations, not their mean.
    state.counters["peak_rss_MB"] = static_cast<double>(peakKb) / 1024;
    std::filesystem::remove_all(dir);
}
BENCHMARK(HeadlessPeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
