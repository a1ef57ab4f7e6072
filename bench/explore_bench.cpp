// The explorer's speed: states judged per wall second on room 1 (a new game searched to the
// corridor, the whole of that part of the graph), with one game at a time and with four.
#include "host/explore/ExploreCommand.h"

#include <benchmark/benchmark.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The state count of the last line, "explore: S states, ...".
long StatesOf(const std::string& out) {
    const auto at = out.rfind("explore: ");
    return at == std::string::npos ? 0 : std::stol(out.substr(at + 9));
}

void ExploreRoom1(benchmark::State& state) {
    const std::string jobs = std::to_string(state.range(0));
    long states = 0;
    for (auto _ : state) {
        const std::vector<std::string_view> args{"--goal", "E1_R2", "--jobs", jobs};
        std::ostringstream out;
        std::ostringstream err;
        RunExploreCommand(args, out, err);
        states += StatesOf(out.str());
    }
    state.counters["states"] =
        static_cast<double>(states) / static_cast<double>(state.iterations());
    state.counters["states_per_s"] =
        benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(ExploreRoom1)->Arg(1)->Arg(4)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
