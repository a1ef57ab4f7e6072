/*
 * Measures two costs of the engine: running a frame over many small components, and building and
 * loading a room-sized scene. Each benchmark registers a scene builder with its own BenchEngine
 * and then advances frames by a fixed sixtieth of a second.
 */
#include "BenchEngine.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/physics2d.h"
#include "platform/ui.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>

namespace {

class Ticker : public platform::Component {
public:
    // DoNotOptimize keeps the increment from being removed, so the call has a real effect to time.
    void OnFrame() override { benchmark::DoNotOptimize(++ticks); }
    int ticks = 0;
};

void TickerScene(platform::Scene& scene, int count) {
    for (int i = 0; i < count; ++i) {
        scene.CreateObject("ticker " + std::to_string(i)).AddComponent<Ticker>();
    }
}

// A room-sized scene: colliders, UI and plain objects in a shallow hierarchy.
void RoomScene(platform::Scene& scene) {
    platform::GameObject& root = scene.CreateObject("Room");
    for (int i = 0; i < 200; ++i) {
        platform::GameObject& object = scene.CreateObject("object " + std::to_string(i), &root);
        // Places the objects in 20 columns and 10 rows: object 45 lands at (5, 2).
        object.transform().localPosition = {static_cast<float>(i % 20), static_cast<float>(i / 20)};
        // The remainder deals the 200 objects out evenly, 50 of each kind.
        switch (i % 4) {
        case 0:
            object.AddComponent<platform::BoxCollider2D>();
            break;
        case 1:
            object.AddComponent<platform::CircleCollider2D>().isTrigger = true;
            break;
        case 2:
            object.AddComponent<platform::UIImage>();
            break;
        default:
            object.AddComponent<Ticker>();
        }
    }
}

// Reports nanoseconds per component call: one frame calls every ticker once.
void BM_FrameLoop(benchmark::State& state) {
    BenchEngine bench("tarrowden-bench");
    const int count = static_cast<int>(state.range(0));
    bench.engine->scenes().Register("tickers",
                                    [count](platform::Scene& s) { TickerScene(s, count); });
    // Loaded before the timed loop, so creating the tickers does not count.
    bench.engine->scenes().LoadSceneNow("tickers");
    for (auto _ : state) {
        bench.engine->Frame(1.0 / 60);
    }
    // The inverted rate is time per call: a frame of 20 microseconds over 1000 tickers gives 20
    // nanoseconds.
    state.counters["ns_per_component_call"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoop)->Arg(1000);

void BM_RoomBuildAndLoad(benchmark::State& state) {
    BenchEngine bench("tarrowden-bench");
    bench.engine->scenes().Register("room", RoomScene);
    for (auto _ : state) {
        // The load is requested here and left to the frame that follows, so both belong inside the
        // timed loop.
        bench.engine->scenes().LoadScene("room");
        bench.engine->Frame(1.0 / 60);
    }
}
BENCHMARK(BM_RoomBuildAndLoad)->Unit(benchmark::kMicrosecond);

} // namespace
