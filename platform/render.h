#pragma once

#include "platform/component.h"
#include "platform/geometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
    // The camera's part of the screen in pixels (the viewport on the current screen size).
    Rect pixelRect() const;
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

// A texture whose pixels store 8-bit channels: a stored channel is clamped to [0, 1] and
// rounded to the nearest of 256 steps.
class Texture2D {
public:
    // A texture of the given size (at least 1 x 1), every pixel transparent black.
    Texture2D(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Stores a pixel; coordinates outside the texture change nothing.
    void SetPixel(int x, int y, Color color);
    // The stored pixel; coordinates are clamped to the texture.
    Color GetPixel(int x, int y) const;

private:
    struct Pixel {
        std::uint8_t r, g, b, a;
    };
    std::size_t IndexOf(int x, int y) const;

    int width_;
    int height_;
    std::vector<Pixel> pixels_;
};

// The immediate-mode GUI pass: components draw in their GUI hook; the list holds the current
// frame's draws, in order (later in front, above the scene and every canvas), for the host.
class GuiPass {
public:
    struct TextureDraw {
        Rect screen;
        std::shared_ptr<const Texture2D> texture;
    };

    // Draws a texture stretched over a screen rectangle (pixels from the lower-left corner).
    void DrawTexture(Rect screen, std::shared_ptr<const Texture2D> texture);
    const std::vector<TextureDraw>& draws() const { return draws_; }
    // Engine side: forgets the previous frame's draws.
    void Begin() { draws_.clear(); }

private:
    std::vector<TextureDraw> draws_;
};

} // namespace platform
