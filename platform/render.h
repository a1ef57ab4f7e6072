#pragma once

#include "platform/component.h"
#include "platform/geometry.h"

#include <string>

namespace platform {

// An orthographic camera. The main camera is the first active one tagged "MainCamera".
class Camera final : public Component {
public:
    // Half the view's height in world units.
    float orthographicSize = 5;
    // The part of the screen the camera draws to, in fractions of the screen.
    Rect viewport{0, 0, 1, 1};
    Color backgroundColor{0, 0, 0, 1};

    // Width over height of the camera's part of the screen.
    float aspect() const;
    // A screen point (pixels) to world space; z becomes the camera's own z.
    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    // A world point to screen pixels.
    Vec2 WorldToScreenPoint(Vec3 world) const;

    static Camera* main();
};

// A sprite drawn at the object's position; higher sorting orders draw in front.
class SpriteRenderer final : public Component {
public:
    std::string sprite;
    Color color;
    int sortingOrder = 0;
    Vec2 size{1, 1};
};

// A particle burst: the host draws it while it plays.
class ParticleSystem final : public Component {
public:
    Color startColor;

    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }

private:
    bool playing_ = false;
};

} // namespace platform
