/*
 * Carries out painter calls given in pixel rectangles as SDL renderer calls. Shapes set their
 * blend mode and colour just before drawing, and pictures set theirs on the texture, so neither
 * relies on what an earlier call left behind. The clip rectangle does carry over: it limits later
 * drawing until the next Clip. Pictures, texts and overlay textures come from three helper
 * objects, which EndFrame tells that the frame is over.
 */
#include "host/window/SdlPainter.h"

#include <cstdlib>

namespace {

SDL_Rect ToSdl(PixelRect rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

} // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, std::filesystem::path fontDir)
    : renderer_(renderer), text_(std::move(fontDir)) {}

// SDL clears the whole target regardless of clip rectangle and blend mode, so this sets the colour
// directly instead of going through UseColour.
void SdlPainter::Clear(PixelColour colour) {
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderClear(renderer_);
}

void SdlPainter::UseColour(PixelColour colour) {
    // An opaque colour needs no blending, which the software renderer does pixel by pixel.
    SDL_SetRenderDrawBlendMode(renderer_,
                               colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
}

void SdlPainter::Fill(PixelRect rect, PixelColour colour) {
    UseColour(colour);
    const SDL_Rect pixels = ToSdl(rect);
    SDL_RenderFillRect(renderer_, &pixels);
}

void SdlPainter::Outline(PixelRect rect, PixelColour colour) {
    UseColour(colour);
    const SDL_Rect pixels = ToSdl(rect);
    SDL_RenderDrawRect(renderer_, &pixels);
}

// Returns false with nothing drawn when the library gives no texture, so the caller can still put
// something else in the box.
bool SdlPainter::Picture(const std::filesystem::path& file, PixelRect box, PixelColour tint,
                         bool mirrored) {
    SDL_Rect where = ToSdl(box);
    // A mirrored copy is rasterised once: the software renderer would otherwise mirror the
    // picture through a scratch surface every frame.
    const ArtLibrary::Art art = art_.Texture(renderer_, file, where.w, where.h, mirrored);
    SDL_Texture* texture = art.texture;
    if (texture == nullptr) {
        return false;
    }
    // The rasteriser rounds its size up: a pixel's difference would make the software renderer
    // scale the whole picture.
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    // Only the size is adjusted, the corner stays: for a 100x50 box a 101x52 texture is copied
    // unscaled at 101x52, while a 104x50 one is scaled into the box.
    if (std::abs(width - where.w) <= 2 && std::abs(height - where.h) <= 2) {
        where.w = width;
        where.h = height;
    }
    // Blend mode and both mods stay on a texture between draws, so all three are set each time;
    // otherwise a picture would keep the tint of its last use. A see-through tint needs blending
    // even for opaque art.
    SDL_SetTextureBlendMode(texture,
                            art.opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopy(renderer_, texture, nullptr, &where);
    return true;
}

void SdlPainter::Text(std::string_view utf8, PixelRect box, int pixelSize, PixelColour colour,
                      bool centred) {
    text_.Draw(renderer_, utf8, ToSdl(box), pixelSize, {colour.r, colour.g, colour.b, colour.a},
               centred);
}

// An empty optional lifts the clip, so drawing reaches the whole target again.
void SdlPainter::Clip(std::optional<PixelRect> rect) {
    if (!rect) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect clip = ToSdl(*rect);
    SDL_RenderSetClipRect(renderer_, &clip);
}

// The gain goes into the upload and not into the copy, so it is part of what the overlay store is
// asked for.
void SdlPainter::Texture(const std::shared_ptr<const platform::Texture2D>& texture, PixelRect box,
                         float gain) {
    SDL_Texture* copy = overlays_.Upload(renderer_, texture, gain);
    const SDL_Rect where = ToSdl(box);
    SDL_RenderCopy(renderer_, copy, nullptr, &where);
}

void SdlPainter::EndFrame() {
    text_.EndFrame();
    art_.EndFrame();
    overlays_.EndFrame();
}
