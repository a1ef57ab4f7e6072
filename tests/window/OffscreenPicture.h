#pragma once

#include "host/scene/SceneDrawer.h"
#include "host/window/SdlPainter.h"
#include "host/window/WindowOptions.h"
#include "platform/engine.h"
#include "platform/geometry.h"

#include <SDL.h>
#include <filesystem>
#include <memory>

// Checks of a picture's pixels in screen coordinates (pixels from the lower-left corner).
// The colour at a point; outside the picture, transparent black.
platform::Color PixelAt(const SDL_Surface& picture, platform::Vec2 screen);
// The share of the region's pixels within 3/255 per channel of the colour.
float ShareOf(const SDL_Surface& picture, platform::Rect region, platform::Color colour);
// How many of the region's pixels are nearly white: the strokes of light texts and labels.
int LightPixelsIn(const SDL_Surface& picture, platform::Rect region);
// How many of the region's pixels stand out from its fill colour: the strokes of any text.
int InkPixelsIn(const SDL_Surface& picture, platform::Rect region, platform::Color fill);
// How many of the region's pixels lie within `tolerance` per channel of the colour: a picture's
// colour after blending and rasterising.
int PixelsNear(const SDL_Surface& picture, platform::Rect region, platform::Color colour,
               float tolerance = 0.08f);
// How many of the region's pixels differ in brightness by more than `step` from their right
// neighbour: the outlines of drawn things, whatever light is cast over them.
int EdgePixelsIn(const SDL_Surface& picture, platform::Rect region, float step = 0.12f);
// A colour written as in the pictures' files ("#b03a2e").
platform::Color Hex(const char* rgb);
// A colour as a picture of 8 bits per channel stores it.
platform::Color StoredColour(platform::Color colour);

// A window that draws offscreen, for a game in that data directory at that screen size that
// stops a tenth of a second after its script.
WindowOptions OffscreenOptions(const std::filesystem::path& dataDir, int width = 1920,
                               int height = 1080);

// The window's drawing of a running engine with the episode's pictures, made in memory at the
// engine's screen size.
class OffscreenPicture {
public:
    explicit OffscreenPicture(platform::Engine& engine);
    OffscreenPicture(const OffscreenPicture&) = delete;
    OffscreenPicture& operator=(const OffscreenPicture&) = delete;
    ~OffscreenPicture();

    // Draws the engine's current frame.
    void Draw();
    platform::Color At(platform::Vec2 screen) const { return PixelAt(*surface_, screen); }
    float Share(platform::Rect region, platform::Color colour) const {
        return ShareOf(*surface_, region, colour);
    }
    int LightPixels(platform::Rect region) const { return LightPixelsIn(*surface_, region); }
    int Ink(platform::Rect region, platform::Color fill) const {
        return InkPixelsIn(*surface_, region, fill);
    }
    int Near(platform::Rect region, platform::Color colour, float tolerance = 0.08f) const {
        return PixelsNear(*surface_, region, colour, tolerance);
    }

private:
    platform::Engine& engine_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlPainter> painter_;
    std::unique_ptr<SceneDrawer> drawer_;
};
