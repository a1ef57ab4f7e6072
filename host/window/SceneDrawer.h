#pragma once

#include "host/window/OverlayTextures.h"
#include "host/window/TextPainter.h"
#include "platform/engine.h"
#include "platform/geometry.h"

#include <SDL.h>
#include <filesystem>
#include <string_view>

namespace platform {
class SkeletonAnimation;
class SpriteRenderer;
class UIElement;
} // namespace platform

// Draws the engine's scenes as the game sees them, with simple shapes and labels: the world
// through the main camera's viewport (bars around it), sprites as boxes coloured per sprite
// name, characters as figures facing their way, then every canvas's UI elements and texts,
// then the GUI pass's overlays (fades), all under the brightness of the camera's grading.
class SceneDrawer {
public:
    // Draws on the renderer, whose output must have the engine's screen size.
    explicit SceneDrawer(SDL_Renderer* renderer,
                         std::filesystem::path fontDir = TextPainter::DefaultFontDir());

    // Draws the engine's current frame over the whole output (not presented).
    void Draw(platform::Engine& engine);

    // The picture's gain for a colour-grading exposure in stops: 1 at the exposure of the
    // default brightness, doubling with every stop above it.
    static float GainOf(float postExposure);

private:
    SDL_Rect ToPixels(platform::Rect rect) const;
    platform::Color Graded(platform::Color colour) const;
    void UseColour(platform::Color colour);
    void Fill(platform::Rect rect, platform::Color colour);
    void Outline(platform::Rect rect, platform::Color colour);
    void Label(std::string_view text, platform::Rect rect, float pixelSize);

    void DrawWorld(platform::Engine& engine);
    void DrawSprite(const platform::Camera& camera, const platform::SpriteRenderer& sprite);
    void DrawFigures(platform::Engine& engine, const platform::Camera& camera);
    void DrawSlots(const platform::Camera& camera, const platform::SkeletonAnimation& skeleton,
                   platform::Vec3 feet, float facing);
    void DrawParticles(platform::Engine& engine, const platform::Camera& camera);
    void DrawCanvases(platform::Engine& engine);
    void DrawElement(const platform::UIElement& element, float scale);
    void DrawOverlays(platform::Engine& engine);

    SDL_Renderer* renderer_;
    TextPainter text_;
    OverlayTextures overlays_;
    int screenHeight_ = 0;
    float gain_ = 1;
};
