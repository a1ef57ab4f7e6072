#pragma once

#include "platform/application.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/physics2d.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/storage.h"
#include "platform/time.h"
#include "platform/video.h"

#include <filesystem>
#include <memory>

namespace platform {

// The engine: owns every service and runs the frame loop. One engine is current at a time;
// game code reaches it through the shorthands below.
//
// Frame order: read the pointer; physics steps (0.02 s of scaled time each, none at time
// scale 0), each followed by the contact hooks; collider presses and drags; first-frame hooks;
// per-frame hooks; due routines; end-of-frame hooks; the GUI pass; then the flush (marked
// objects destroyed, a requested scene loaded and its components created) and the
// preference store saved if it changed.
// The playing sounds advance, in unscaled time, right after the pointer is read.
class Engine {
public:
    // Data lives under dataDir: the preference file and the storage root.
    explicit Engine(const std::filesystem::path& dataDir,
                    std::unique_ptr<Clock> clock = std::make_unique<SystemClock>());
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // The current engine; there must be one.
    static Engine& Current();
    static bool HasCurrent();

    // Runs one frame of the given real length.
    void Frame(double unscaledDelta);

    Time& time() { return time_; }
    Input& input() { return input_; }
    SceneManager& scenes() { return scenes_; }
    RoutineScheduler& routines() { return routines_; }
    Physics2D& physics() { return physics_; }
    Log& log() { return log_; }
    const Clock& clock() const { return *clock_; }
    Application& application() { return application_; }
    LayerTable& layers() { return layers_; }
    PreferenceStore& prefs() { return prefs_; }
    Storage& storage() { return storage_; }
    AudioSystem& audio() { return audio_; }
    VideoSystem& video() { return video_; }
    GuiPass& gui() { return gui_; }

private:
    void PhysicsSteps();
    void DeliverPresses();
    template <class Call> void CallStarted(Hook hook, const char* where, Call call);
    void CallFirstFrame();

    Log log_;
    std::unique_ptr<Clock> clock_;
    Time time_;
    Input input_;
    Application application_;
    LayerTable layers_;
    Storage storage_;
    PreferenceStore prefs_;
    RoutineScheduler routines_{time_};
    Physics2D physics_;
    SceneManager scenes_{log_, physics_, routines_};
    Weak<GameObject> pressed_;
    AudioSystem audio_;
    VideoSystem video_;
    GuiPass gui_;
};

// Shorthands for the current engine's services.
inline SceneManager& Scenes() {
    return Engine::Current().scenes();
}
inline Time& GameTime() {
    return Engine::Current().time();
}
inline Input& Pointer() {
    return Engine::Current().input();
}
inline Physics2D& Physics() {
    return Engine::Current().physics();
}
inline Log& Logger() {
    return Engine::Current().log();
}
inline const Clock& WallClock() {
    return Engine::Current().clock();
}
inline Application& App() {
    return Engine::Current().application();
}
inline LayerTable& Layers() {
    return Engine::Current().layers();
}
inline PreferenceStore& Prefs() {
    return Engine::Current().prefs();
}
inline Storage& Files() {
    return Engine::Current().storage();
}
inline AudioSystem& Audio() {
    return Engine::Current().audio();
}
inline VideoSystem& Videos() {
    return Engine::Current().video();
}
inline GuiPass& Gui() {
    return Engine::Current().gui();
}

} // namespace platform
