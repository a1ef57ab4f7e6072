#pragma once

#include "host/scene/ScenePainter.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

// Paints a frame as a list of drawing commands for the page's canvas, one JSON array each:
//   ["clear", r, g, b, a]                 ["fill" | "outline", x, y, w, h, r, g, b, a]
//   ["picture", file, x, y, w, h, r, g, b, a, mirrored]
//   ["text", utf8, x, y, w, h, pixelSize, r, g, b, a, centred]
//   ["clip", x, y, w, h]  ["unclip"]     ["texture", x, y, w, h, width, height, [r, g, b, a, ...]]
// Pixels count from the picture's top-left corner; a picture's file is relative to the asset
// folder the page serves; a texture's pixels run in rows from the top.
class DrawList final : public ScenePainter {
public:
    explicit DrawList(std::filesystem::path assetDir) : assetDir_(std::move(assetDir)) {}

    void Clear(PixelColour colour) override;
    void Fill(PixelRect rect, PixelColour colour) override;
    void Outline(PixelRect rect, PixelColour colour) override;
    bool Picture(const std::filesystem::path& file, PixelRect box, PixelColour tint,
                 bool mirrored) override;
    void Text(std::string_view utf8, PixelRect box, int pixelSize, PixelColour colour,
              bool centred) override;
    void Clip(std::optional<PixelRect> rect) override;
    void Texture(const std::shared_ptr<const platform::Texture2D>& texture, PixelRect box,
                 float gain) override;
    void EndFrame() override {}

    // The commands since the last call, as one JSON array.
    std::string Take();

private:
    void Add(nlohmann::json command) { commands_.push_back(std::move(command)); }

    std::filesystem::path assetDir_;
    nlohmann::json commands_ = nlohmann::json::array();
};
