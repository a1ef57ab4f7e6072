/*
 * Starts a particle burst on Play and stops it from OnFrame once enough wall-clock time has
 * passed. A Play during a burst moves it and restarts the countdown.
 */
#include "input/TapEffect.h"

#include "platform/engine.h"

#include <chrono>

void TapEffect::OnCreated() {
    particles = gameObject().GetComponent<platform::ParticleSystem>();
    if (particles != nullptr) {
        particles->Stop();
    }
}

void TapEffect::Play(platform::Vec2 position, EffectType effectType) {
    transform().SetPosition(platform::Vec3(position));
    startTime = platform::WallClock().Now();
    started = true;
    if (particles != nullptr) {
        particles->startColor =
            effectType == EffectType::Notification ? notificationColor : normalColor;
        particles->Play();
    }
}

void TapEffect::OnFrame() {
    // The length is read anew each frame, so changing it also affects a burst already running.
    const auto burst = std::chrono::duration_cast<platform::Clock::TimePoint::duration>(
        std::chrono::duration<double>(time));
    if (started && platform::WallClock().Now() > startTime + burst) {
        if (particles != nullptr) {
            particles->Stop();
        }
        started = false;
    }
}
