#include "platform/time.h"

#include <cmath>

namespace platform {

namespace {
// Frames of 1/60 s and steps of 1/50 s meet exactly only in exact arithmetic.
constexpr double kStepTolerance = 1e-9;
} // namespace

bool Time::SetTimeScale(double scale) {
    if (!std::isfinite(scale) || scale < 0) {
        return false;
    }
    timeScale_ = scale;
    return true;
}

void Time::BeginFrame(double unscaledDelta) {
    unscaledDeltaTime_ = unscaledDelta;
    unscaledTime_ += unscaledDelta;
    deltaTime_ = unscaledDelta * timeScale_;
    time_ += deltaTime_;
    ++frameCount_;
}

bool Time::BeginPhysicsStep() {
    if (fixedTime() + kFixedStep > time_ + kStepTolerance) {
        return false;
    }
    ++fixedSteps_;
    inPhysicsStep_ = true;
    return true;
}

} // namespace platform
