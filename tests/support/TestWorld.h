#pragma once

#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/geometry.h"
#include "support/TempDir.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// A fresh engine for one test: its own temporary data directory, a manual wall clock that moves
// with the frames, the log captured, and the game's process-wide values at program start.
class TestWorld {
public:
    static constexpr double kFrame = 1.0 / 60;

    TestWorld();
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    // Runs frames of 1/60 s.
    void Frames(int count = 1);
    // Runs frames until at least the given simulated seconds have passed.
    void RunSeconds(double seconds);
    // Runs frames until the condition holds, at most for the given seconds; whether it held.
    template <class F> bool RunUntil(F&& condition, double maxSeconds = 10) {
        const double end = engine->time().unscaledTime() + maxSeconds;
        while (!condition() && engine->time().unscaledTime() < end) {
            Frames(1);
        }
        return condition();
    }
    // Press on one frame, release on the next, at a screen point.
    void Tap(platform::Vec2 screen);
    void Press(platform::Vec2 screen);
    void MoveTo(platform::Vec2 screen);
    void Release();
    // Builds a scene from the builder and loads it at once.
    void Load(const std::string& name, platform::SceneBuilder builder);
    // Whether a logged line contains the text.
    bool Logged(const std::string& text) const;

    // The data directory, removed with the world (after the engine).
    TempDir tempDir;
    std::filesystem::path dataDir = tempDir.path;
    std::vector<std::string> log;
    platform::ManualClock* clock = nullptr;
    std::unique_ptr<platform::Engine> engine;

private:
    platform::Vec2 pointer_;
};
