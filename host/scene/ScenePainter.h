#pragma once

#include "platform/render.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

// Pixels of the picture, counted from its top-left corner.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A colour as the picture holds it, each channel 0 to 255.
struct PixelColour {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    friend bool operator==(const PixelColour&, const PixelColour&) = default;
};

// What SceneDrawer draws with: the few operations a frame's picture is made of, each host's own
// (the window's SDL renderer, the page's canvas through a list of drawing commands).
class ScenePainter {
public:
    virtual ~ScenePainter() = default;

    virtual void Clear(PixelColour colour) = 0;
    virtual void Fill(PixelRect rect, PixelColour colour) = 0;
    virtual void Outline(PixelRect rect, PixelColour colour) = 0;
    // Draws a picture file over the box, its colours times the tint, mirrored left to right when
    // asked; false when the file cannot be drawn.
    virtual bool Picture(const std::filesystem::path& file, PixelRect box, PixelColour tint,
                         bool mirrored) = 0;
    // Draws the text inside the box, wrapped to its width, the lines centred vertically;
    // `centred` centres left-to-right lines instead of starting them left. A Persian text comes
    // shaped, in visual order.
    virtual void Text(std::string_view utf8, PixelRect box, int pixelSize, PixelColour colour,
                      bool centred) = 0;
    // Later drawing shows only inside the rectangle; none lifts the limit.
    virtual void Clip(std::optional<PixelRect> rect) = 0;
    // Draws one of the GUI pass's textures over the box, every colour times `gain`.
    virtual void Texture(const std::shared_ptr<const platform::Texture2D>& texture, PixelRect box,
                         float gain) = 0;
    // The frame is drawn: what was kept for it and not used may go.
    virtual void EndFrame() = 0;
};
