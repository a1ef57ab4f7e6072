/*
 * Declares a scene painter that draws through an SDL renderer it is given. Fill and Outline share
 * UseColour for their draw state, while the other drawing calls pass the renderer on to a member
 * that supplies the texture or text. EndFrame must follow each frame's drawing, as it passes the
 * frame's end to those members.
 */
#pragma once

#include "host/scene/ScenePainter.h"
#include "host/window/ArtLibrary.h"
#include "host/window/OverlayTextures.h"
#include "host/window/TextPainter.h"

#include <SDL.h>
#include <filesystem>

// Paints on an SDL renderer: pictures through the art library, texts with the Noto faces, the
// GUI pass's textures uploaded once each.
class SdlPainter final : public ScenePainter {
public:
    explicit SdlPainter(SDL_Renderer* renderer,
                        std::filesystem::path fontDir = TextPainter::DefaultFontDir());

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
    void EndFrame() override;

private:
    void UseColour(PixelColour colour);

    // Not destroyed by the painter, so the renderer must stay valid for as long as drawing calls
    // are made.
    SDL_Renderer* renderer_;
    ArtLibrary art_;
    TextPainter text_;
    OverlayTextures overlays_;
};
