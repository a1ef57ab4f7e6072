#pragma once

#include <cstdint>

namespace platform {

// The engine's clocks, sampled once per frame. Game time is scaled by the time scale and stands
// still at scale 0; unscaled time always runs.
class Time {
public:
    static constexpr double kFixedStep = 0.02;

    // Scaled seconds since the engine started, as of this frame.
    double time() const { return time_; }
    // Scaled seconds of this frame; the fixed step inside a physics step.
    double deltaTime() const { return inPhysicsStep_ ? kFixedStep : deltaTime_; }
    double unscaledTime() const { return unscaledTime_; }
    double unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double timeScale() const { return timeScale_; }
    // Sets the time scale; negative and non-finite values are refused (the scale stays).
    bool SetTimeScale(double scale);
    // Frames begun so far; the first frame is 1.
    std::int64_t frameCount() const { return frameCount_; }
    // Game time up to which physics steps have run.
    double fixedTime() const { return static_cast<double>(fixedSteps_) * kFixedStep; }
    bool inPhysicsStep() const { return inPhysicsStep_; }

    // Engine side: begins a frame of the given real length.
    void BeginFrame(double unscaledDelta);
    // Engine side: takes the next physics step if one is due; returns whether it did.
    bool BeginPhysicsStep();
    void EndPhysicsStep() { inPhysicsStep_ = false; }

private:
    double time_ = 0;
    double deltaTime_ = 0;
    double unscaledTime_ = 0;
    double unscaledDeltaTime_ = 0;
    double timeScale_ = 1;
    std::int64_t fixedSteps_ = 0;
    std::int64_t frameCount_ = 0;
    bool inPhysicsStep_ = false;
};

} // namespace platform
