/*
 * Steps the engine by hand: each frame moves the manual clock and then the engine by the same 1/60
 * s, so wall time and simulated time advance together. The pointer helpers set the input state and
 * run one frame for the engine to notice it, which makes a tap two frames long.
 */
#include "support/TestWorld.h"

#include "core/ProcessWideValues.h"

#include <chrono>

TestWorld::TestWorld() {
    ResetProcessWideValues();
    auto manual = std::make_unique<platform::ManualClock>(
        platform::Clock::TimePoint{std::chrono::seconds{1'700'000'000}});
    // The engine takes ownership of the clock, so this pointer is kept before the move and is
    // valid only while the engine lives.
    clock = manual.get();
    engine = std::make_unique<platform::Engine>(dataDir, std::move(manual));
    engine->log().SetSink([this](std::string_view line) { log.emplace_back(line); });
}

TestWorld::~TestWorld() {
    engine.reset();
}

void TestWorld::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        clock->Advance(std::chrono::duration<double>(kFrame));
        engine->Frame(kFrame);
    }
}

void TestWorld::RunSeconds(double seconds) {
    // The tiny margin absorbs rounding in the summed frame times, which could otherwise cost an
    // extra frame.
    const double end = engine->time().unscaledTime() + seconds - 1e-9;
    while (engine->time().unscaledTime() < end) {
        Frames(1);
    }
}

void TestWorld::Tap(platform::Vec2 screen) {
    Press(screen);
    Release();
}

void TestWorld::Press(platform::Vec2 screen) {
    pointer_ = screen;
    engine->input().SetPointer(true, screen);
    Frames(1);
}

void TestWorld::MoveTo(platform::Vec2 screen) {
    pointer_ = screen;
    engine->input().SetPointer(true, screen);
    Frames(1);
}

void TestWorld::Release() {
    // Lifts the pointer where the last press or move left it.
    engine->input().SetPointer(false, pointer_);
    Frames(1);
}

void TestWorld::Load(const std::string& name, platform::SceneBuilder builder) {
    engine->scenes().Register(name, std::move(builder));
    engine->scenes().LoadSceneNow(name);
}

bool TestWorld::Logged(const std::string& text) const {
    for (const auto& line : log) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}
