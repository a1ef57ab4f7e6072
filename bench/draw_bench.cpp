#include "host/headless/HeadlessHost.h"
#include "host/headless/Script.h"
#include "host/scene/SceneDrawer.h"
#include "host/window/SdlPainter.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Plays a script to a moment of the game, then draws that frame, with the episode's pictures,
// again and again into a 1920 x 1080 picture with SDL's software renderer, as the window does on a
// machine without a graphics card.
class DrawTimer final : public FrameHook {
public:
    explicit DrawTimer(benchmark::State& state) : state_(state) {}

    void Started(platform::Engine&) override {}
    bool BeforeFrame(platform::Engine&, bool) override { return true; }
    void AfterFrame(platform::Engine&) override {}
    void Finished(platform::Engine& engine) override {
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, engine.input().screenWidth(),
                                                              engine.input().screenHeight(), 32,
                                                              SDL_PIXELFORMAT_RGB888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(picture);
        {
            SdlPainter painter(renderer);
            SceneDrawer drawer(painter, AssetManifest::Load(AssetManifest::DefaultFile()));
            for (auto _ : state_) {
                drawer.Draw(engine);
            }
        }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(picture);
    }

private:
    benchmark::State& state_;
};

std::string ReadWalkthrough(const std::string& name) {
    std::ifstream file(std::filesystem::path(TARROWDEN_SOURCE_DIR) /
                       "content/episode1/walkthrough" / name);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The whole episode's walkthrough up to (not including) the first line holding `marker`.
std::string EverythingUntil(const std::string& marker) {
    const std::string all = ReadWalkthrough("everything.en.script");
    return all.substr(0, all.find(marker));
}

void DrawAt(benchmark::State& state, const std::string& script) {
    const auto dir = std::filesystem::temp_directory_path() / "tarrowden-draw-bench";
    std::filesystem::remove_all(dir);
    HostOptions options;
    options.dataDir = dir;
    options.seconds = 0.1;
    options.screenWidth = 1920;
    options.screenHeight = 1080;
    std::ostringstream out;
    std::ostringstream err;
    DrawTimer timer(state);
    HeadlessHost host(options, out, err, timer);
    if (host.Run(Script::Parse(script, "draw-bench.txt")) != 0) {
        state.SkipWithError(("the script failed: " + err.str()).c_str());
    }
    std::filesystem::remove_all(dir);
}

void BM_DrawMenu(benchmark::State& state) {
    DrawAt(state, "wait 6\nexpect-scene E1_Menu\n");
}

// Room 5 with the countdown running: the busiest room.
void BM_DrawRoom5(benchmark::State& state) {
    DrawAt(state, EverythingUntil("tap-object FuseBox") + "wait 1\n");
}

// The fuse box close-up over room 5, with the countdown and the inventory.
void BM_DrawFuseBox(benchmark::State& state) {
    DrawAt(state, EverythingUntil("tap-object FuseBox") + "tap-object FuseBox\nwait 2\n");
}

} // namespace

BENCHMARK(BM_DrawMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawRoom5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawFuseBox)->Unit(benchmark::kMillisecond);
