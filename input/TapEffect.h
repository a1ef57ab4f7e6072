#pragma once

#include "platform/clock.h"
#include "platform/component.h"
#include "platform/geometry.h"
#include "platform/render.h"

// A short particle burst where the player touched something interactive.
class TapEffect : public platform::Component {
public:
    enum class EffectType { Normal = 0, Notification = 1 };

    // How long a burst lasts, in seconds of wall-clock time.
    float time = 0.5f;
    platform::Color normalColor{1, 1, 1, 1};
    platform::Color notificationColor{1, 235.0f / 255, 4.0f / 255, 1};
    platform::ParticleSystem* particles = nullptr;
    platform::Clock::TimePoint startTime;
    bool started = false;

    // Moves to the point and starts a burst in the colour of the type.
    void Play(platform::Vec2 position, EffectType effectType);
    // Forgets the running burst; its particles run on.
    void Stop() { started = false; }

    void OnCreated() override;
    void OnFrame() override;
};
