/*
 * Draws an engine's scene into an SDL surface in memory and measures the result by sampling
 * pixels. The counting functions walk a screen region one unit at a time, read each sample through
 * PixelAt and test its colour. Screen y runs upward while surface rows run downward; PixelAt does
 * that conversion, so callers use screen coordinates throughout.
 */
#include "OffscreenPicture.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <stdexcept>

namespace {

float Channel(Uint32 pixel, int shift) {
    return static_cast<float>((pixel >> shift) & 0xFF) / 255.0f;
}

float Distance(platform::Color a, platform::Color b) {
    // The largest channel difference, without alpha: (1, 0, 0) and (0.9, 0.3, 0) are 0.3 apart.
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

int CountIn(const SDL_Surface& picture, platform::Rect region,
            const std::function<bool(platform::Color)>& counts) {
    int count = 0;
    for (float y = region.y; y < region.y + region.height; y += 1) {
        for (float x = region.x; x < region.x + region.width; x += 1) {
            count += counts(PixelAt(picture, {x, y})) ? 1 : 0;
        }
    }
    return count;
}

} // namespace

platform::Color PixelAt(const SDL_Surface& picture, platform::Vec2 screen) {
    const int x = static_cast<int>(screen.x);
    // In a picture 720 high, screen y 0 is row 719 and y 719 is row 0.
    const int y = picture.h - 1 - static_cast<int>(screen.y);
    if (x < 0 || y < 0 || x >= picture.w || y >= picture.h) {
        // Outside the picture: black with alpha 0, whereas a real pixel has alpha 1.
        return {0, 0, 0, 0};
    }
    // pitch counts bytes, so the row is found through a byte pointer. The pixels must be 32 bits
    // wide with red, green and blue from bits 16, 8 and 0, as in the surface made below.
    const auto* row = static_cast<const Uint8*>(picture.pixels) + y * picture.pitch;
    const Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
    return {Channel(pixel, 16), Channel(pixel, 8), Channel(pixel, 0), 1};
}

float ShareOf(const SDL_Surface& picture, platform::Rect region, platform::Color colour) {
    // Matches the number of samples CountIn takes: a width of 10.5 from x 0 gives x 0 to 10, so 11
    // samples. A negative size counts as none.
    const float total =
        std::max(0.0f, std::ceil(region.width)) * std::max(0.0f, std::ceil(region.height));
    // Up to 3 steps of 255 per channel still match; 4 do not.
    const int matching = CountIn(
        picture, region, [colour](platform::Color c) { return Distance(c, colour) <= 3.5f / 255; });
    return total > 0 ? static_cast<float>(matching) / total : 0;
}

int LightPixelsIn(const SDL_Surface& picture, platform::Rect region) {
    return CountIn(picture, region,
                   [](platform::Color c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; });
}

int InkPixelsIn(const SDL_Surface& picture, platform::Rect region, platform::Color fill) {
    return CountIn(picture, region,
                   [fill](platform::Color c) { return Distance(c, fill) > 0.25f; });
}

int PixelsNear(const SDL_Surface& picture, platform::Rect region, platform::Color colour,
               float tolerance) {
    return CountIn(picture, region,
                   [&](platform::Color c) { return Distance(c, colour) <= tolerance; });
}

int EdgePixelsIn(const SDL_Surface& picture, platform::Rect region, float step) {
    auto luma = [](platform::Color c) {
        return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    };
    int count = 0;
    for (float y = region.y; y < region.y + region.height; y += 1) {
        for (float x = region.x; x < region.x + region.width; x += 1) {
            const float here = luma(PixelAt(picture, {x, y}));
            // The neighbour may lie just outside the region, so a change at its right border
            // counts too.
            const float right = luma(PixelAt(picture, {x + 1, y}));
            count += std::abs(here - right) > step ? 1 : 0;
        }
    }
    return count;
}

platform::Color Hex(const char* rgb) {
    // Skips the first character: "#ff8000" gives 1, 128/255 and 0.
    const unsigned long value = std::strtoul(rgb + 1, nullptr, 16);
    return {static_cast<float>((value >> 16) & 0xFF) / 255,
            static_cast<float>((value >> 8) & 0xFF) / 255, static_cast<float>(value & 0xFF) / 255,
            1};
}

platform::Color StoredColour(platform::Color colour) {
    auto stored = [](float c) {
        // 0.5 becomes 128/255, the value an 8-bit channel reads back.
        return std::round(c * 255) / 255;
    };
    return {stored(colour.r), stored(colour.g), stored(colour.b), 1};
}

OffscreenPicture::OffscreenPicture(platform::Engine& engine) : engine_(engine) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(
        0, engine.input().screenWidth(), engine.input().screenHeight(), 32, SDL_PIXELFORMAT_RGB888);
    // A failed surface leaves the renderer null too, so one check covers both.
    renderer_ = surface_ != nullptr ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (renderer_ == nullptr) {
        throw std::runtime_error(std::string("no offscreen renderer: ") + SDL_GetError());
    }
    painter_ = std::make_unique<SdlPainter>(renderer_);
    drawer_ =
        std::make_unique<SceneDrawer>(*painter_, AssetManifest::Load(AssetManifest::DefaultFile()));
}

OffscreenPicture::~OffscreenPicture() {
    // Users go before what they use: drawer, painter, renderer, then the surface it draws on.
    drawer_.reset();
    painter_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

void OffscreenPicture::Draw() {
    drawer_->Draw(engine_);
}

WindowOptions OffscreenOptions(const std::filesystem::path& dataDir, int width, int height) {
    WindowOptions options;
    options.offscreen = true;
    options.game.dataDir = dataDir;
    options.game.seconds = 0.1;
    options.game.screenWidth = width;
    options.game.screenHeight = height;
    return options;
}
